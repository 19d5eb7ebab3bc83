#pragma once
// Options of a program that shows a raster, worded the same wherever they are listed:
//
//   --interval D          the levels every D (offset + k D)
//   --offset O            --interval's offset
//   --levels-list A,B,C   the levels: these values
//   --index-every K       index lines on the multiples of K steps
//   --frame-range A:B[:S] the steps --frames writes
//   --variable NAME       the variable of a file of several
//   --allow-sources       a raster may read outside its folder
//
// A program lists each row where it wants it in its own --help.

#include "platform/cli/option_parser.h"

namespace cli {

inline constexpr OptionSpec kIntervalOption = {"interval", 0, "D",
                                               "a raster's levels every D (offset + k D) instead"};
inline constexpr OptionSpec kOffsetOption = {"offset", 0, "O",
                                             "--interval: the levels' offset (default 0)"};
inline constexpr OptionSpec kLevelsListOption = {"levels-list", 0, "A,B,C",
                                                 "a raster's levels: these values instead"};
inline constexpr OptionSpec kIndexEveryOption = {
    "index-every", 0, "K",
    "index lines (2 pixels wide) on the multiples of K steps\n"
    "(default 5; with a list every K-th level)"};
inline constexpr OptionSpec kFrameRangeOption = {
    "frame-range", 0, "A:B[:S]", "--frames: the steps A to B by S (default: every step)"};
inline constexpr OptionSpec kVariableOption = {
    "variable", 0, "NAME",
    "the variable to show of a file of several (NetCDF, HDF);\n"
    "NETCDF:\"FILE\":NAME names one too"};
inline constexpr OptionSpec kAllowSourcesOption = {
    "allow-sources",
    0,
    {},
    "let a raster read files outside its folder, raw views of files and\n"
    "the network (refused otherwise)"};

}  // namespace cli
