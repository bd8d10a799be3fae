// The check of the program's layers on its include lines: every
// `#include "folder/…"` (or <folder/…>) that names a top-level folder of the
// tree must point to the including folder's own layer or to a layer below
// it, and no folders may include each other in a circle (a cycle makes two
// folders one module in all but name, whatever their layers).
//
// The build already refuses an include against the direction (each layer's
// library sees only its own headers and those below); the check says so for
// every line at once, names the file and line, and also covers the folders
// that no layer's library compiles (headers that nothing includes yet).
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace orva::layers {

// One layer: its name and its top-level folders. Layers are given bottom to top.
struct Layer {
    std::string name;
    std::vector<std::string> folders;
};

// "NAME=folder,folder,…" as the build passes it; throws std::invalid_argument
// for a text without "=" or without a folder.
Layer parseLayer(const std::string& text);

// One include line that points to another top-level folder.
struct Include {
    std::string file;    // relative to the root, "normality/chi_square.cpp"
    int line = 0;        // 1-based
    std::string from;    // the folder of the file, "normality"
    std::string target;  // the folder included, "charts"
    std::string header;  // as written, "charts/histogram.h"
};

struct Findings {
    std::vector<std::string> againstLayers;  // one sentence a line, "file:line: …"
    std::vector<std::string> cycles;         // one sentence a cycle
    int includesChecked = 0;
};

// Every include line of the sources (.h .hpp .cpp .cc .inc) under the
// top-level folders of `root` (hidden folders and build* left out) that names
// another top-level folder, in the order of the files' paths.
std::vector<Include> includesBetweenFolders(const std::filesystem::path& root);

// The includes against the layers, and the cycles between folders. A folder
// in no layer (tests, benchmarks, tools, the command) may include any folder;
// a folder in a layer may include no folder outside the layers.
Findings checkLayers(const std::vector<Include>& includes, const std::vector<Layer>& layers);

}  // namespace orva::layers
