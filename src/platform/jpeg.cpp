// JPEG pictures over libjpeg: decoding to 24-bit RGB and baseline encoding.
// libjpeg's own error handler exits the process, so ours jumps back and throws.
#include "Jpeg.h"

#include <jpeglib.h>

#include <csetjmp>
#include <cstdio>
#include <memory>

#include "Error.h"

namespace platform {
namespace {

struct ErrorManager {
    jpeg_error_mgr Base;
    std::jmp_buf Jump;
};

void ReturnOnError(j_common_ptr cinfo) {
    auto* manager = reinterpret_cast<ErrorManager*>(cinfo->err);
    std::longjmp(manager->Jump, 1);
}

// Warnings (corrupt data that libjpeg can still decode) would go to stderr otherwise.
void DiscardMessage(j_common_ptr) {}

struct FileCloser {
    void operator()(FILE* file) const { std::fclose(file); }
};
using FilePtr = std::unique_ptr<FILE, FileCloser>;

void InstallErrorManager(ErrorManager& manager) {
    jpeg_std_error(&manager.Base);
    manager.Base.error_exit = ReturnOnError;
    manager.Base.output_message = DiscardMessage;
}

// Decodes into picture; returns libjpeg's message number on failure, or -1 on success.
// No C++ object with a destructor lives across the setjmp, so longjmp skips nothing.
int Decode(FILE* file, Picture& picture) {
    jpeg_decompress_struct cinfo;
    ErrorManager manager;
    cinfo.err = &manager.Base;
    InstallErrorManager(manager);
    if (setjmp(manager.Jump)) {
        int code = cinfo.err->msg_code;
        jpeg_destroy_decompress(&cinfo);
        return code;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, file);
    jpeg_read_header(&cinfo, TRUE);
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    picture.Width = static_cast<int>(cinfo.output_width);
    picture.Height = static_cast<int>(cinfo.output_height);
    picture.Rgb.resize(static_cast<size_t>(picture.Width) * picture.Height * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = picture.Rgb.data() + static_cast<size_t>(cinfo.output_scanline) * picture.Width * 3;
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return -1;
}

int Encode(FILE* file, const Picture& picture, int quality) {
    jpeg_compress_struct cinfo;
    ErrorManager manager;
    cinfo.err = &manager.Base;
    InstallErrorManager(manager);
    if (setjmp(manager.Jump)) {
        int code = cinfo.err->msg_code;
        jpeg_destroy_compress(&cinfo);
        return code;
    }
    jpeg_create_compress(&cinfo);
    jpeg_stdio_dest(&cinfo, file);
    cinfo.image_width = static_cast<JDIMENSION>(picture.Width);
    cinfo.image_height = static_cast<JDIMENSION>(picture.Height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        // libjpeg's row type is not const, but it only reads the rows it is given.
        auto* row =
            const_cast<JSAMPLE*>(picture.Rgb.data() + static_cast<size_t>(cinfo.next_scanline) * picture.Width * 3);
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return -1;
}

}  // namespace

Picture LoadJpeg(const std::string& path) {
    FilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file) throw Error("Cannot open file " + path);
    Picture picture;
    int code = Decode(file.get(), picture);
    if (code >= 0) throw Error(Format("JPEG error #%d", code));
    return picture;
}

void SaveJpeg(const Picture& picture, const std::string& path, int quality) {
    if (picture.Width <= 0 || picture.Height <= 0 ||
        picture.Rgb.size() < static_cast<size_t>(picture.Width) * picture.Height * 3)
        throw Error(Format("Cannot create file %s", path.c_str()));
    FilePtr file(std::fopen(path.c_str(), "wb"));
    if (!file) throw Error(Format("Cannot create file %s", path.c_str()));
    int code = Encode(file.get(), picture, quality);
    bool closed = std::fclose(file.release()) == 0;
    if (code >= 0 || !closed) throw Error(Format("Cannot create file %s", path.c_str()));
}

}  // namespace platform
