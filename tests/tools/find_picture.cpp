// Finds where a picture shows, pixel for pixel, on a screen shot: for a window whose place
// the test does not choose (a Wayland compositor places it). Both files are binary PPMs
// (ImageMagick's "ppm:"); with a rectangle, only that part of the picture is looked for.
// Prints the screen position of the picture's top-left pixel, or ends with status 1.
// Usage: find-picture SCREEN.ppm PICTURE.ppm [LEFT TOP WIDTH HEIGHT]
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int Width = 0, Height = 0;
    std::vector<unsigned char> Rgb;
    const unsigned char* At(int x, int y) const { return Rgb.data() + (static_cast<size_t>(y) * Width + x) * 3; }
};

bool ReadPpm(const char* path, Image& image) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> image.Width >> image.Height >> maxValue;
    if (!in || magic != "P6" || maxValue != 255 || image.Width <= 0 || image.Height <= 0) return false;
    in.get();
    image.Rgb.resize(static_cast<size_t>(image.Width) * image.Height * 3);
    in.read(reinterpret_cast<char*>(image.Rgb.data()), static_cast<std::streamsize>(image.Rgb.size()));
    return static_cast<size_t>(in.gcount()) == image.Rgb.size();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 7) {
        std::fprintf(stderr, "usage: find-picture SCREEN.ppm PICTURE.ppm [LEFT TOP WIDTH HEIGHT]\n");
        return 2;
    }
    Image screen, picture;
    if (!ReadPpm(argv[1], screen) || !ReadPpm(argv[2], picture)) {
        std::fprintf(stderr, "find-picture: cannot read the pictures\n");
        return 2;
    }
    int left = 0, top = 0, width = picture.Width, height = picture.Height;
    if (argc == 7) {
        left = std::atoi(argv[3]);
        top = std::atoi(argv[4]);
        width = std::atoi(argv[5]);
        height = std::atoi(argv[6]);
    }
    if (left < 0 || top < 0 || width <= 0 || height <= 0 || left + width > picture.Width ||
        top + height > picture.Height) {
        std::fprintf(stderr, "find-picture: the rectangle is not inside the picture\n");
        return 2;
    }
    const size_t rowBytes = static_cast<size_t>(width) * 3;
    for (int y = 0; y + height <= screen.Height; ++y)
        for (int x = 0; x + width <= screen.Width; ++x) {
            int row = 0;
            while (row < height && std::memcmp(screen.At(x, y + row), picture.At(left, top + row), rowBytes) == 0)
                ++row;
            if (row == height) {
                std::printf("%d %d\n", x - left, y - top);
                return 0;
            }
        }
    return 1;
}
