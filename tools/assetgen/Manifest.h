// The placeholder-art manifest: every image and sprite-sheet frame of the asset pack with its size, colour,
// shape and caption. The asset generator draws from it and the tests check the built pack against it.
//
//   image <path> <w>x<h> <#rrggbb[aa]> [style] [option=value ...] ["caption" ...]
//   sheet <path>.plist              the frames that follow go on one sheet image, <path>.png (a sheet named
//                                   again takes the frames that follow it too)
//   frame <name> <w>x<h> <#rrggbb[aa]> [style] [option=value ...] ["caption" ...]
// Styles: rect (the default), flat, round, ring, border, button, panel, tile, balloon, avatar, texture, bar,
// picture, spinner, burst. Options: icon=NAME (a pictogram), at=X,Y,W,H (the box of the caption that follows,
// in the art's pixels from its top left), size=N (its largest size), ink=#rrggbb (its colour), area=X,Y,W,H,
// #rrggbb[aa] (a rounded patch drawn on the art, where a screen puts a text), count=N and frame=N (how many
// balloons; which step of an animation), inset=X,Y,W,H (the style drawn in that box only, the rest clear).
// A range {a-z}, {A-Z} or {1-13} in a line makes one line per value; the ranges of a line go in step.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace assetgen {

enum class Shape {
    Rect, Flat, Round, Ring, Border, Button, Panel, Tile, Balloon, Avatar, Texture, Bar, Picture, Spinner, Burst
};

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A box in the art's pixels from its top left; empty (w 0) when not given.
struct Box {
    int x = 0, y = 0, w = 0, h = 0;
};

struct Caption {
    std::string text;
    Box box;          // empty: centred on the art
    int size = 0;     // 0: the largest that fits
    bool hasInk = false;
    Rgba ink;
};

struct Area {
    Box box;
    Rgba colour;
};

struct Art {
    std::string name;  // an image's path in the pack, or a frame's name in the frame cache
    int width = 0;
    int height = 0;
    uint8_t r = 0, g = 0, b = 0, a = 255;
    Shape shape = Shape::Rect;
    std::string caption;  // the first caption's text
    std::vector<Caption> captions;
    std::string icon;  // a pictogram's name
    std::vector<Area> areas;
    int count = 0;
    int frame = 0;
    Box inset;  // where the style is drawn (empty: the whole art); the rest stays clear
};

struct Sheet {
    std::string plist;  // path in the pack
    std::string image;  // the sheet image beside it
    std::vector<Art> frames;
};

struct Manifest {
    std::vector<Art> images;
    std::vector<Sheet> sheets;
};

// Throws std::runtime_error naming the line of the first fault (syntax, a bad size or colour, a frame outside a
// sheet, a path or frame name given twice).
Manifest parseManifest(const std::string& text);
Manifest readManifest(const std::string& path);

// Where each frame goes on its sheet image: one shelf after another, at most `maxWidth` wide.
struct Placement {
    int x = 0, y = 0;
};
std::vector<Placement> packFrames(const std::vector<Art>& frames, int maxWidth, int padding, int& sheetWidth,
                                  int& sheetHeight);

// The contrast ratio of two sRGB colours (1 to 21) by their relative luminance: how well a caption in one
// stands out from art in the other (3 and over reads clearly in large bold letters).
struct Rgb {
    uint8_t r = 0, g = 0, b = 0;
};
double contrastRatio(Rgb a, Rgb b);

// The sheet's property list: "frames" of name to {"x", "y", "w", "h"} and "metadata" {"texture"}.
std::string sheetPropertyList(const Sheet& sheet, const std::vector<Placement>& places);

}  // namespace assetgen
