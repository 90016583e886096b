// How large the window shows the 800 x 600 picture, and the nearest-neighbour scaler that draws
// it letterboxed where no graphics card does the scaling. Kept free of SDL so it can be tested.
#pragma once
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

// Room left for the window's title bar and frame, which are not known before the window exists.
inline constexpr int kWindowFrameAllowance = 32;

// The integer factor the 800 x 600 picture is shown at: the one asked for, or else the largest
// that fits the usable desktop with the window's frame, and never less than 1.
constexpr int ChooseWindowScale(int requested, int desktopWidth, int desktopHeight) {
  if (requested > 0) return requested;
  const int byWidth = desktopWidth / 800;
  const int byHeight = (desktopHeight - kWindowFrameAllowance) / 600;
  const int scale = byWidth < byHeight ? byWidth : byHeight;
  return scale < 1 ? 1 : scale;
}

struct PictureRect {
  int X = 0, Y = 0, Width = 0, Height = 0;
};

// The largest rectangle of the picture's aspect ratio that fits the window, centred; the rest of
// the window is black bars.
constexpr PictureRect LetterboxRect(int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  if (windowWidth <= 0 || windowHeight <= 0) return {};
  PictureRect rect;
  // Compare windowWidth / windowHeight with the picture's ratio in integers.
  if (static_cast<int64_t>(windowWidth) * pictureHeight <= static_cast<int64_t>(windowHeight) * pictureWidth) {
    rect.Width = windowWidth;
    rect.Height = static_cast<int>(static_cast<int64_t>(windowWidth) * pictureHeight / pictureWidth);
  } else {
    rect.Height = windowHeight;
    rect.Width = static_cast<int>(static_cast<int64_t>(windowHeight) * pictureWidth / pictureHeight);
  }
  rect.X = (windowWidth - rect.Width) / 2;
  rect.Y = (windowHeight - rect.Height) / 2;
  return rect;
}

// The picture pixel under window point (x, y), the picture letterboxed in the window as above; a
// point on the black bars or outside the window counts as the nearest pixel of the picture's edge.
struct PicturePoint {
  int X = 0;
  int Y = 0;
};
constexpr PicturePoint PicturePixel(int x, int y, int windowWidth, int windowHeight, int pictureWidth, int pictureHeight) {
  const PictureRect rect = LetterboxRect(windowWidth, windowHeight, pictureWidth, pictureHeight);
  if (rect.Width <= 0 || rect.Height <= 0) return {};
  auto along = [](int at, int start, int length, int pixels) {
    const int64_t pixel = (static_cast<int64_t>(at) - start) * pixels / length;
    return static_cast<int>(pixel < 0 ? 0 : pixel >= pixels ? pixels - 1 : pixel);
  };
  // A point left of the picture gives a negative offset; dividing rounds it towards zero, which
  // the clamp then settles at column 0 all the same.
  return {along(x, rect.X, rect.Width, pictureWidth), along(y, rect.Y, rect.Height, pictureHeight)};
}

// Target rows [First, Last) that a call of NearestScaler::Scale wrote.
struct RowBand {
  int First = 0, Last = 0;
};

// Scales a picture of 32-bit pixels into a larger or smaller 32-bit target by nearest neighbour,
// letterboxed, bars black. At an integer scale every source pixel becomes a sharp k x k block.
// The target is taken to keep what was written last time (the window's own pixels do), so only
// the rows whose source row changed since the last call are written again: most of a frame is
// still ground, and both this copy and the display server's copy of it shrink to what moved.
// Everything is written when the target or the picture's size changed, or after Invalidate().
// The column map and the previous picture are kept, so a frame allocates nothing unless the
// window changed.
class NearestScaler {
 public:
  // `target` has `targetPitch` bytes per row. `swapRedBlue` turns 0x00BBGGRR into 0x00RRGGBB on the
  // way, for screens that keep blue in the low byte.
  void Scale(const uint32_t* source, int sourceWidth, int sourceHeight, uint32_t* target, int targetPitch,
             int targetWidth, int targetHeight, bool swapRedBlue) {
    changed_.clear();
    const PictureRect rect = LetterboxRect(targetWidth, targetHeight, sourceWidth, sourceHeight);
    if (rect.Width <= 0 || rect.Height <= 0) return;
    if (rect.Width != mappedWidth_ || sourceWidth != mappedSourceWidth_) MapColumns(rect.Width, sourceWidth);
    const size_t sourceRowBytes = static_cast<size_t>(sourceWidth) * sizeof(uint32_t);
    const bool everything = !valid_ || target != lastTarget_ || targetPitch != lastPitch_ ||
                            targetWidth != lastWidth_ || targetHeight != lastHeight_ ||
                            sourceWidth != lastSourceWidth_ || sourceHeight != lastSourceHeight_ ||
                            swapRedBlue != lastSwap_;
    rowChanged_.assign(static_cast<size_t>(sourceHeight), everything ? 1 : 0);
    previous_.resize(static_cast<size_t>(sourceWidth) * sourceHeight);
    for (int sourceRow = 0; sourceRow < sourceHeight; ++sourceRow) {
      const uint32_t* now = source + static_cast<size_t>(sourceRow) * sourceWidth;
      uint32_t* before = previous_.data() + static_cast<size_t>(sourceRow) * sourceWidth;
      if (everything || std::memcmp(now, before, sourceRowBytes) != 0) {
        rowChanged_[static_cast<size_t>(sourceRow)] = 1;
        std::memcpy(before, now, sourceRowBytes);
      }
    }
    valid_ = true;
    lastTarget_ = target;
    lastPitch_ = targetPitch;
    lastWidth_ = targetWidth;
    lastHeight_ = targetHeight;
    lastSourceWidth_ = sourceWidth;
    lastSourceHeight_ = sourceHeight;
    lastSwap_ = swapRedBlue;

    auto row = [&](int y) {
      return reinterpret_cast<uint32_t*>(reinterpret_cast<uint8_t*>(target) + static_cast<size_t>(y) * targetPitch);
    };
    if (everything) {
      for (int y = 0; y < rect.Y; ++y) std::fill_n(row(y), targetWidth, 0u);
      for (int y = rect.Y + rect.Height; y < targetHeight; ++y) std::fill_n(row(y), targetWidth, 0u);
      changed_.push_back({0, targetHeight});
    }
    int lastSourceRow = -1;  // the source row of the target row above, if that one was written now
    for (int y = 0; y < rect.Height; ++y) {
      const int sourceRow = static_cast<int>(static_cast<int64_t>(y) * sourceHeight / rect.Height);
      if (rowChanged_[static_cast<size_t>(sourceRow)] == 0) {
        lastSourceRow = -1;
        continue;
      }
      uint32_t* out = row(rect.Y + y);
      if (everything) {
        std::fill_n(out, rect.X, 0u);
        std::fill_n(out + rect.X + rect.Width, targetWidth - rect.X - rect.Width, 0u);
      } else if (!changed_.empty() && changed_.back().Last == rect.Y + y) {
        changed_.back().Last = rect.Y + y + 1;
      } else {
        changed_.push_back({rect.Y + y, rect.Y + y + 1});
      }
      if (sourceRow == lastSourceRow) {
        // The same source row again: copy the row just made instead of gathering it once more.
        std::memcpy(out + rect.X, row(rect.Y + y - 1) + rect.X, static_cast<size_t>(rect.Width) * sizeof(uint32_t));
        continue;
      }
      const uint32_t* in = source + static_cast<size_t>(sourceRow) * sourceWidth;
      uint32_t* picture = out + rect.X;
      if (swapRedBlue) {
        GatherRow<true>(in, sourceWidth, picture, rect.Width);
      } else {
        GatherRow<false>(in, sourceWidth, picture, rect.Width);
      }
      lastSourceRow = sourceRow;
    }
  }

  // The bands of target rows the last call wrote, top to bottom.
  const std::vector<RowBand>& Changed() const { return changed_; }

  // The target lost what it showed (uncovered, recreated): the next call writes everything.
  void Invalidate() { valid_ = false; }

 private:
  template <bool Swap>
  static uint32_t Convert(uint32_t pixel) {
    if constexpr (Swap) return (pixel & 0xFF00FF00u) | ((pixel & 0xFFu) << 16) | ((pixel >> 16) & 0xFFu);
    return pixel;
  }

  // Each source pixel written `Factor` times side by side: the common case of a window at a whole
  // multiple of the picture, and several times faster than going through the column map.
  template <bool Swap, int Factor>
  static void RepeatRow(const uint32_t* in, int sourceWidth, uint32_t* out) {
    for (int x = 0; x < sourceWidth; ++x) {
      const uint32_t pixel = Convert<Swap>(in[x]);
      for (int copy = 0; copy < Factor; ++copy) out[x * Factor + copy] = pixel;
    }
  }

  template <bool Swap>
  void GatherRow(const uint32_t* in, int sourceWidth, uint32_t* out, int width) const {
    switch (width == sourceWidth * (width / sourceWidth) ? width / sourceWidth : 0) {
      case 1: RepeatRow<Swap, 1>(in, sourceWidth, out); return;
      case 2: RepeatRow<Swap, 2>(in, sourceWidth, out); return;
      case 3: RepeatRow<Swap, 3>(in, sourceWidth, out); return;
      case 4: RepeatRow<Swap, 4>(in, sourceWidth, out); return;
      default: break;
    }
    const int* columns = columns_.data();
    for (int x = 0; x < width; ++x) out[x] = Convert<Swap>(in[columns[x]]);
  }

  void MapColumns(int width, int sourceWidth) {
    columns_.resize(static_cast<size_t>(width));
    for (int x = 0; x < width; ++x) {
      columns_[static_cast<size_t>(x)] = static_cast<int>(static_cast<int64_t>(x) * sourceWidth / width);
    }
    mappedWidth_ = width;
    mappedSourceWidth_ = sourceWidth;
  }

  std::vector<int> columns_;  // target column within the picture -> source column
  int mappedWidth_ = -1;
  int mappedSourceWidth_ = -1;
  std::vector<uint32_t> previous_;   // the picture of the last call
  std::vector<uint8_t> rowChanged_;  // per source row: differs from previous_
  std::vector<RowBand> changed_;
  bool valid_ = false;
  const uint32_t* lastTarget_ = nullptr;
  int lastPitch_ = 0, lastWidth_ = 0, lastHeight_ = 0, lastSourceWidth_ = 0, lastSourceHeight_ = 0;
  bool lastSwap_ = false;
};
