// The drawing toolkit: everything is computed per pixel from distances, for smooth edges.
#include "Raster.h"

#include <algorithm>
#include <cmath>

namespace maker {

// Pixels outside the image are skipped, so shapes may overlap its edges.
void Blend(Image& image, int x, int y, Color color, float alpha) {
    if (!image.Inside(x, y) || alpha <= 0) return;
    Color& p = image.At(x, y);
    p = Mix(p, color, std::min(alpha, 1.0f));
}

// Right and bottom are exclusive. An empty or reversed rectangle draws nothing.
void FillRect(Image& image, int left, int top, int right, int bottom, Color color) {
    for (int y = std::max(0, top); y < std::min(bottom, image.Height); ++y)
        for (int x = std::max(0, left); x < std::min(right, image.Width); ++x) image.At(x, y) = color;
}

void FillVerticalGradient(Image& image, int left, int top, int right, int bottom, Color upper, Color lower) {
    for (int y = std::max(0, top); y < std::min(bottom, image.Height); ++y) {
        // The position counts from the unclipped top, so clipping doesn't shift the gradient. With
        // top 0 and bottom 5, row 4 gets 4/4, exactly the lower colour; a single row gets the
        // upper one.
        Color c = Mix(upper, lower, bottom - top > 1 ? float(y - top) / float(bottom - top - 1) : 0.0f);
        for (int x = std::max(0, left); x < std::min(right, image.Width); ++x) image.At(x, y) = c;
    }
}

// The box only limits which pixels are visited, and the shape comes from the coverage function.
// The box must therefore enclose every point with positive coverage, or the shape is cut off.
void PaintCoverage(Image& image, float left, float top, float right, float bottom,
                   const std::function<float(float, float)>& coverage, Color color) {
    int x0 = std::max(0, int(std::floor(left))), x1 = std::min(image.Width, int(std::ceil(right)) + 1);
    int y0 = std::max(0, int(std::floor(top))), y1 = std::min(image.Height, int(std::ceil(bottom)) + 1);
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            // Sampled at the pixel's centre. The function may return values below 0 or above 1.
            float a = coverage(x + 0.5f, y + 0.5f);
            if (a > 0) Blend(image, x, y, color, Clamp01(a));
        }
}

float SegmentDistance(float px, float py, float x0, float y0, float x1, float y1) {
    float dx = x1 - x0, dy = y1 - y0;
    float length2 = dx * dx + dy * dy;
    // Projects the point onto the segment and clamps to its ends; a segment of no length acts as a
    // point. From (0, 0) to (10, 0), the point (13, 4) gives 1.3, clamped to 1, hence distance 5.
    float t = length2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0f, 1.0f) : 0.0f;
    float ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
    return std::sqrt(ex * ex + ey * ey);
}

// Signed distance, negative inside: measures to a box shrunk by the radius, then subtracts the
// radius. For a box from 0 to 10 with radius 2, (10, 5) gives 2 - 2 = 0 and the centre gives -3 -
// 2 = -5. The radius must not exceed half the shorter side, or the inner box turns negative.
float RoundBoxDistance(float px, float py, float left, float top, float right, float bottom, float radius) {
    float cx = (left + right) / 2, cy = (top + bottom) / 2;
    float hx = (right - left) / 2 - radius, hy = (bottom - top) / 2 - radius;
    float qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
    float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// Coverage reaches 0 half a pixel beyond the radius, so the one-pixel margin holds the whole soft
// edge.
void FillDisc(Image& image, float cx, float cy, float radius, Color color, float alpha) {
    PaintCoverage(
        image, cx - radius - 1, cy - radius - 1, cx + radius + 1, cy + radius + 1,
        [&](float x, float y) { return (radius + 0.5f - std::hypot(x - cx, y - cy)) * alpha; }, color);
}

// Distance to a segment gives the line round ends, and equal end points give a dot.
void DrawLine(Image& image, float x0, float y0, float x1, float y1, float width, Color color, float alpha) {
    float r = width / 2;
    PaintCoverage(
        image, std::min(x0, x1) - r - 1, std::min(y0, y1) - r - 1, std::max(x0, x1) + r + 1, std::max(y0, y1) + r + 1,
        [&](float x, float y) { return (r + 0.5f - SegmentDistance(x, y, x0, y0, x1, y1)) * alpha; }, color);
}

void FillRoundBox(Image& image, float left, float top, float right, float bottom, float radius, Color color,
                  float alpha) {
    PaintCoverage(
        image, left - 1, top - 1, right + 1, bottom + 1,
        [&](float x, float y) { return (0.5f - RoundBoxDistance(x, y, left, top, right, bottom, radius)) * alpha; },
        color);
}

void Bevel(Image& image, int left, int top, int right, int bottom, int width, Color light, Color dark) {
    for (int i = 0; i < width; ++i) {
        // The outer ring is the strongest; inner rings fade towards the middle tone.
        float k = 1.0f - 0.5f * float(i) / float(std::max(1, width - 1));
        Color mid = Mix(light, dark, 0.5f);
        // With width 3, k runs 1, 0.75, 0.5.
        Color l = Mix(mid, light, k), d = Mix(mid, dark, k);
        int l0 = left + i, t0 = top + i, r0 = right - 1 - i, b0 = bottom - 1 - i;
        for (int x = l0; x <= r0; ++x) {
            if (image.Inside(x, t0)) image.At(x, t0) = l;
            if (image.Inside(x, b0)) image.At(x, b0) = d;
        }
        // Runs after the horizontal edges and overwrites the corners: bottom left ends up light,
        // top right dark.
        for (int y = t0; y <= b0; ++y) {
            if (image.Inside(l0, y)) image.At(l0, y) = l;
            if (image.Inside(r0, y)) image.At(r0, y) = d;
        }
    }
}

// Averages each factor by factor block into one pixel. Leftover columns and rows are dropped:
// width 10 with factor 4 gives 2, and columns 8 and 9 go unused.
Image Reduce(const Image& image, int factor) {
    Image out(image.Width / factor, image.Height / factor);
    float k = 1.0f / float(factor * factor);
    for (int y = 0; y < out.Height; ++y)
        for (int x = 0; x < out.Width; ++x) {
            Color sum;
            for (int j = 0; j < factor; ++j)
                for (int i = 0; i < factor; ++i) sum = sum + image.At(x * factor + i, y * factor + j);
            out.At(x, y) = sum * k;
        }
    return out;
}

void KeyDarkToBlack(Image& image, float threshold) {
    // Judged by the brightest channel, so one channel at or above the threshold keeps the pixel.
    for (Color& c : image.Pixels)
        if (std::max({c.R, c.G, c.B}) < threshold) c = {};
}

}  // namespace maker
