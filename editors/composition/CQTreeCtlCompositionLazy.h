// CQTreeCtlCompositionLazy.h - the nodes of the product-structure tree that a build made but
// the window does not hold yet: a node's children go into the window when it is first
// expanded or when a walk asks for them (CQTreeCtlComposition::EnsureChildNodes). Private to
// the tree's two source files.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "CQTreeCtlComposition.h"

struct CQTreeCtlComposition::LazyTree {
  struct Node {
    std::string text;
    int image = 0;
    LPARAM data = 1;
    int row = -1;
    std::string key, code;  // the node's entries in m_nodeKeys and m_nodeCodes
    int parent = -1, first = -1, last = -1, next = -1;
    bool shown = false;  // in the window (its own children may still wait)
  };
  std::vector<Node> nodes;
  // A node in the window whose children are not yet: the entry that holds them.
  std::unordered_map<HTREEITEM, int> waiting;
  // Row -> its node of a structure itself (item data 1), for the refresh of copies.
  std::unordered_map<int, int> ownOfRow;

  int Add(int parent, std::string text, int image, LPARAM data, int row, std::string key, std::string code) {
    Node n;
    n.text = std::move(text);
    n.image = image;
    n.data = data;
    n.row = row;
    n.key = std::move(key);
    n.code = std::move(code);
    n.parent = parent;
    const int id = (int)nodes.size();
    nodes.push_back(std::move(n));
    if (parent >= 0) {
      Node& p = nodes[(size_t)parent];
      if (p.last >= 0) nodes[(size_t)p.last].next = id;
      else p.first = id;
      p.last = id;
    }
    return id;
  }
  // Takes a waiting node (and so its subtree) out of its parent's children.
  void Unlink(int id) {
    Node& n = nodes[(size_t)id];
    if (n.parent < 0) return;
    Node& p = nodes[(size_t)n.parent];
    int prev = -1;
    for (int c = p.first; c >= 0 && c != id; c = nodes[(size_t)c].next) prev = c;
    if (prev >= 0) nodes[(size_t)prev].next = n.next;
    else if (p.first == id) p.first = n.next;
    else return;  // not among its parent's children any more
    if (p.last == id) p.last = prev;
    n.parent = n.next = -1;
  }
  void Clear() {
    nodes.clear();
    waiting.clear();
    ownOfRow.clear();
  }
};
