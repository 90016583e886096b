// Sprite blit from the picture sets, combined with the surface by bitwise OR.
#include "render/pictures.h"

#include <algorithm>

#include "world/math.h"

void DrawSprite(Surface& surface, const PictureState& pictures, uint8_t set, uint8_t frame, int16_t x, int16_t y) {
  // A set or frame that does not exist draws nothing rather than reading past the table.
  if (set < 1 || set > kPictureSetCount) return;
  const PictureSet& pictureSet = pictures.PictureSets[set];
  if (frame >= pictureSet.FrameCount || frame >= pictureSet.Frames.size()) return;
  const std::vector<uint32_t>& picture = pictureSet.Frames[frame];
  const int width = pictureSet.Width;
  const int height = pictureSet.Height;
  if (width <= 0 || height <= 0 || picture.size() < static_cast<size_t>(width) * static_cast<size_t>(height)) return;
  const int left = RoundToInt32(x - width / 2.0);
  const int top = RoundToInt32(y - height / 2.0);
  const int firstColumn = std::max(0, -left);
  const int lastColumn = std::min(width, kScreenWidth - left);
  const int firstRow = std::max(0, -top);
  const int lastRow = std::min(height, kScreenHeight - top);
  if (firstColumn >= lastColumn || firstRow >= lastRow) return;
  surface.MarkRect(left + firstColumn, top + firstRow, left + lastColumn - 1, top + lastRow - 1);
  for (int row = firstRow; row < lastRow; ++row) {
    const uint32_t* source = picture.data() + static_cast<size_t>(row) * width;
    uint32_t* destination = surface.Pixels.data() + static_cast<size_t>(top + row) * kScreenWidth + left;
    for (int column = firstColumn; column < lastColumn; ++column) destination[column] |= source[column];
  }
}
