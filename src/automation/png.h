// PNG files of the framebuffer: 8-bit RGB, written for screenshots and read back by tests.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// Writes width x height pixels of 0x00BBGGRR, row by row from the top, as an RGB PNG, the way a
// save is written (ReplaceFile, automation/files.h). On failure returns false and says why in
// `error`.
bool WritePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
              std::string& error);
// Reads any PNG into pixels of 0x00BBGGRR (alpha is dropped), row by row from the top.
bool ReadPng(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height, std::string& error);
