// CanOpenForReading: whether a file can be opened for binary reading, which is what the data
// file check means by present. Nothing is read. On Windows it is one CreateFile with the
// access and sharing a stream open asks for, without building a stream; natively it is the
// input archive's own open.
#pragma once

#include <string>

bool CanOpenForReading(const std::string& path);
