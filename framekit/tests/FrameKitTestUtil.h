// FrameKitTestUtil.h - fixture paths of the frame library's tests.
#pragma once

#include <QvTestImage.h>

#include <string>

inline std::string FixturePath(const std::string& name) {
  return QvWindowsPath(std::string(QV_FRAMEKIT_TEST_DATA) + "/" + name);
}
