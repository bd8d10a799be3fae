// orva_include_layers ROOT LAYER…: checks the include lines of the tree at
// ROOT against the layers, given bottom to top as "NAME=folder,folder,…";
// prints each include against them and each cycle between folders, and
// exits 1 when there is any (2 for a usage error).
#include <cstdio>
#include <exception>
#include <vector>

#include "include_layers.h"

int main(int argc, char** argv) {
    using namespace orva::layers;
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s ROOT NAME=folder,folder... (layers bottom to top)\n", argv[0]);
        return 2;
    }
    try {
        std::vector<Layer> layers;
        for (int k = 2; k < argc; ++k) layers.push_back(parseLayer(argv[k]));
        const std::vector<Include> includes = includesBetweenFolders(argv[1]);
        const Findings f = checkLayers(includes, layers);
        for (const std::string& s : f.againstLayers) std::printf("%s\n", s.c_str());
        for (const std::string& s : f.cycles) std::printf("%s\n", s.c_str());
        std::printf("%d includes between folders; against the layers: %zu; cycles: %zu\n", f.includesChecked,
                    f.againstLayers.size(), f.cycles.size());
        return f.againstLayers.empty() && f.cycles.empty() ? 0 : 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 2;
    }
}
