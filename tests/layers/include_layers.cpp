/*
 * Checks the include lines of a source tree against an ordered list of layers of folders.
 * includesBetweenFolders scans every top-level folder under the root and records each include that
 * names another such folder. checkLayers ranks each folder by its layer and reports includes into
 * a higher layer or into a folder of no layer. It also builds a folder graph whose strongly
 * connected components yield one printed cycle each; that graph points into the vector passed to
 * checkLayers.
 */
#include "include_layers.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <queue>
#include <regex>
#include <set>
#include <stdexcept>

namespace orva::layers {

namespace fs = std::filesystem;

// For "base=core,numeric" the name is base and the folders are core and numeric; empty segments,
// as in "a=x,,y", are skipped, and a missing name or no folder at all throws invalid_argument.
Layer parseLayer(const std::string& text) {
    const std::size_t eq = text.find('=');
    if (eq == std::string::npos || eq == 0) throw std::invalid_argument("layer without a name: " + text);
    Layer layer{text.substr(0, eq), {}};
    std::size_t from = eq + 1;
    // Running until from = size + 1 takes the segment after the last comma; a failed find is
    // clamped to the end.
    while (from <= text.size()) {
        const std::size_t comma = std::min(text.find(',', from), text.size());
        if (comma > from) layer.folders.push_back(text.substr(from, comma - from));
        from = comma + 1;
    }
    if (layer.folders.empty()) throw std::invalid_argument("layer without folders: " + text);
    return layer;
}

namespace {

bool isSource(const fs::path& p) {
    static const std::set<std::string> kExtensions{".h", ".hpp", ".cpp", ".cc", ".inc"};
    return kExtensions.count(p.extension().string()) > 0;
}

// Hidden folders and any folder whose name starts with build are not scanned.
bool skippedFolder(const std::string& name) { return name.empty() || name[0] == '.' || name.rfind("build", 0) == 0; }

}  // namespace

std::vector<Include> includesBetweenFolders(const fs::path& root) {
    std::set<std::string> folders;
    for (const fs::directory_entry& e : fs::directory_iterator(root))
        if (e.is_directory() && !skippedFolder(e.path().filename().string()))
            folders.insert(e.path().filename().string());

    std::vector<fs::path> files;
    for (const std::string& folder : folders)
        for (const fs::directory_entry& e : fs::recursive_directory_iterator(root / folder))
            if (e.is_regular_file() && isSource(e.path())) files.push_back(e.path());
    // Sorting fixes the order of the findings whatever order the file system lists entries in.
    std::sort(files.begin(), files.end());

    // `#include "folder/…"` or `#include <folder/…>`, blanks allowed around
    // the hash as the preprocessor allows them.
    static const std::regex kInclude(R"(^\s*#\s*include\s*["<]([^/">]+)/[^">]*[">])");
    std::vector<Include> out;
    for (const fs::path& file : files) {
        const std::string relative = fs::relative(file, root).generic_string();
        const std::string from = relative.substr(0, relative.find('/'));
        std::ifstream in(file);
        std::string text;
        for (int line = 1; std::getline(in, text); ++line) {
            if (text.find("include") == std::string::npos) continue;
            std::smatch m;
            if (!std::regex_search(text, m, kInclude)) continue;
            const std::string target = m[1];
            // Includes within the file's own folder, and those whose first segment is no scanned
            // folder, such as a library's, are not between folders.
            if (target == from || !folders.count(target)) continue;
            const std::string whole = m[0];
            const std::size_t open = whole.find_first_of("\"<");
            // For #include "core/numeric.h", dropping everything up to the opening delimiter and
            // the closing delimiter leaves core/numeric.h.
            out.push_back({relative, line, from, target, whole.substr(open + 1, whole.size() - open - 2)});
        }
    }
    return out;
}

namespace {

// The folders' graph: for each folder, the folders it includes, each with
// the first include line that does it.
using Graph = std::map<std::string, std::map<std::string, const Include*>>;

// Tarjan's strongly connected components (Tarjan, R.E. (1972), "Depth-first
// search and linear graph algorithms", SIAM J. Computing 1, 146–160): every
// component of more than one folder holds a cycle.
std::vector<std::set<std::string>> componentsWithCycles(const Graph& graph) {
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::set<std::string>> out;
    int next = 0;
    // std::function lets the lambda call itself; index is the visit order, and low is the smallest
    // index reachable among folders still on the stack.
    const std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = next++;
        stack.push_back(v);
        onStack.insert(v);
        if (const auto it = graph.find(v); it != graph.end()) {
            for (const auto& [w, include] : it->second) {
                if (!index.count(w)) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w)) {
                    low[v] = std::min(low[v], index[w]);
                }
            }
        }
        // Only the first folder visited in a component has low equal to its index; it pops the
        // whole component.
        if (low[v] != index[v]) return;
        std::set<std::string> component;
        std::string w;
        do {
            w = stack.back();
            stack.pop_back();
            onStack.erase(w);
            component.insert(w);
        } while (w != v);
        // A single folder cannot form a cycle, because includes into a file's own folder were
        // dropped.
        if (component.size() > 1) out.push_back(std::move(component));
    };
    for (const auto& [v, edges] : graph)
        if (!index.count(v)) visit(v);
    return out;
}

// The shortest way from the first folder of a component back to itself,
// within the component (breadth first), as "a -> b -> a (where each arrow
// stands)".
std::string cycleText(const Graph& graph, const std::set<std::string>& component) {
    // The set is ordered, so the start is the component's smallest name and the text is the same
    // on every run.
    const std::string start = *component.begin();
    std::map<std::string, std::string> cameFrom;
    std::queue<std::string> queue;
    queue.push(start);
    std::string last;
    while (!queue.empty() && last.empty()) {
        const std::string v = queue.front();
        queue.pop();
        for (const auto& [w, include] : graph.at(v)) {
            if (!component.count(w)) continue;
            if (w == start) {
                last = v;
                break;
            }
            if (!cameFrom.count(w)) {
                cameFrom[w] = v;
                queue.push(w);
            }
        }
    }
    std::vector<std::string> path{start};
    // Walking back from the last folder and inserting after the start each time reverses the walk:
    // for a -> b -> a, last is b and the path is a, b, a.
    for (std::string v = last; v != start; v = cameFrom.at(v)) path.insert(path.begin() + 1, v);
    path.push_back(start);
    std::string folders, lines;
    for (std::size_t k = 0; k + 1 < path.size(); ++k) {
        const Include& i = *graph.at(path[k]).at(path[k + 1]);
        folders += path[k] + " -> ";
        lines += (k ? "; " : "") + i.file + ":" + std::to_string(i.line) + " includes " + i.header;
    }
    return "a cycle between folders: " + folders + start + " (" + lines + ")";
}

}  // namespace

Findings checkLayers(const std::vector<Include>& includes, const std::vector<Layer>& layers) {
    // A folder named in two layers takes the later one.
    std::map<std::string, std::size_t> rank;  // folder -> its layer's position, bottom first
    for (std::size_t k = 0; k < layers.size(); ++k)
        for (const std::string& folder : layers[k].folders) rank[folder] = k;

    Findings f;
    Graph graph;
    for (const Include& i : includes) {
        ++f.includesChecked;
        // emplace leaves an existing edge alone, so each edge keeps the first include in the list
        // that makes it.
        graph[i.from].emplace(i.target, &i);
        // Every target becomes a node too, so the visit and graph.at in cycleText find it.
        graph[i.target];
        const auto from = rank.find(i.from);
        // Includes from a folder in no layer still enter the graph for cycles but are not checked
        // against layers.
        if (from == rank.end()) continue;
        const std::string where = i.file + ":" + std::to_string(i.line) + ": " + i.header + ": ";
        const auto to = rank.find(i.target);
        if (to == rank.end()) {
            f.againstLayers.push_back(where + "the layer " + layers[from->second].name + " (" + i.from +
                                      ") includes " + i.target + "/, which is in no layer");
        } else if (to->second > from->second) {
            f.againstLayers.push_back(where + "the layer " + layers[from->second].name + " (" + i.from +
                                      ") includes the layer above it " + layers[to->second].name + " (" +
                                      i.target + ")");
        }
    }
    for (const std::set<std::string>& component : componentsWithCycles(graph))
        f.cycles.push_back(cycleText(graph, component));
    return f;
}

}  // namespace orva::layers
