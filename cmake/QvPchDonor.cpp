// Compiled once per kind of precompiled header, so that the header is built with exactly the
// flags of the targets that reuse it (cmake/QvTargets.cmake, qv_use_pch).
