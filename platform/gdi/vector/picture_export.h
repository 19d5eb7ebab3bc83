#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/gdi/geometry.h"
#include "platform/gdi/png_io.h"
#include "platform/gdi/vector_sink.h"

// The three kinds of picture file every program exports, chosen by the output
// name, and the writing of the vector ones.
namespace gdi {

enum class PictureFormat { Png, Svg, Pdf };

// By the name's extension, in any case: .png, .svg, .pdf; "-" (the standard
// output) is PNG. Any other name has no format.
std::optional<PictureFormat> pictureFormatOf(std::string_view path);

// The usage error for a name without a format:
// "'NAME': the picture is written as PNG, SVG or PDF (.png, .svg, .pdf)".
std::string unknownPictureFormatText(std::string_view path);

// The file dialog's filter of the three kinds, and the format of its n-th entry.
inline constexpr const char* kPictureFileFilter =
    "PNG picture (*.png)|*.png;*.PNG|SVG picture (*.svg)|*.svg;*.SVG|PDF document "
    "(*.pdf)|*.pdf;*.PDF";

// Paints a picture once: with a null recorder it returns the pixels (null when
// there is no memory for them); with a recorder it records the same drawing
// into it as well.
using PicturePainter = std::function<const Surface*(VectorSink* recorder)>;

// Writes the picture to out (which stays open) as format: the pixels as PNG, or
// the recorded page as SVG or PDF. reason is without a file name.
PngResult writePicture(PictureFormat format, Size size, const PicturePainter& paint,
                       std::FILE* out);

// Makes an SVG or PDF page of size and writes it to out (which stays open):
// draw draws the picture once with painters that record into the sink it is
// given. reason is without a file name.
PngResult writeVectorPicture(PictureFormat format, Size size,
                             const std::function<void(VectorSink&)>& draw, std::FILE* out);

}  // namespace gdi
