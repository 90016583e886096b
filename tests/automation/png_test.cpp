// Screenshots as PNG files: pixels survive a write and a read in the game's colour layout.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "automation/png.h"
#include "pixels.h"
#include "world/random.h"

namespace {

TEST(PngTest, PixelsSurviveARoundTrip) {
  // An odd size, so a row stride that rounds or pads would show.
  const int width = 37;
  const int height = 11;
  std::vector<uint32_t> pixels(width * height);
  Rng random;
  for (uint32_t& pixel : pixels) pixel = random.Next() & 0xFFFFFF;
  pixels[0] = 0x0000FF;  // pure red sits in the low byte
  const std::string path = ::testing::TempDir() + "vf_png_round_trip.png";
  std::string error;
  ASSERT_TRUE(WritePng(path, pixels, width, height, error)) << error;
  std::vector<uint32_t> read;
  int readWidth = 0;
  int readHeight = 0;
  ASSERT_TRUE(ReadPng(path, read, readWidth, readHeight, error)) << error;
  EXPECT_EQ(readWidth, width);
  EXPECT_EQ(readHeight, height);
  EXPECT_TRUE(SamePixels(read, pixels, width));
  // The file itself is RGB: its first pixel's bytes are red, green, blue.
  std::FILE* file = std::fopen(path.c_str(), "rb");
  ASSERT_NE(file, nullptr);
  unsigned char header[26] = {};
  ASSERT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
  std::fclose(file);
  EXPECT_EQ(header[24], 8);  // bit depth
  EXPECT_EQ(header[25], 2);  // colour type RGB
  std::remove(path.c_str());
}

TEST(PngTest, FailuresSayWhy) {
  const std::vector<uint32_t> pixels(10, 0);
  std::string error;
  EXPECT_FALSE(WritePng(::testing::TempDir() + "vf_png_bad.png", pixels, 4, 4, error));
  EXPECT_NE(error.find("4 x 4"), std::string::npos) << error;
  error.clear();
  EXPECT_FALSE(WritePng("/nonexistent-folder/shot.png", pixels, 5, 2, error));
  EXPECT_NE(error.find("/nonexistent-folder/shot.png"), std::string::npos) << error;
  std::vector<uint32_t> read;
  int width = 0;
  int height = 0;
  error.clear();
  EXPECT_FALSE(ReadPng("/nonexistent-folder/shot.png", read, width, height, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
