/*
 * Serves fixed tables of sizes and builds the names of the runs from a side and a size. The tables
 * are function-local statics handed out by reference, while AllInitDoneShapes and AllLookupSizes
 * merge several of them into a new list. Both keep the order of first appearance and drop repeats,
 * so a size shared by several tables is listed once.
 */
#include "bench_names.h"

#include <algorithm>

namespace bench {

const std::vector<Shape>& InitDoneShapes() {
    static const std::vector<Shape> shapes = {{4, 2}, {10, 1000}, {1, 100000}, {1000, 10}};
    return shapes;
}

const std::vector<Shape>& HeapRuleShapes() {
    static const std::vector<Shape> shapes = {{1, 10}, {1, 1000}, {1, 100000}};
    return shapes;
}

const std::vector<ShapeScaling>& InitDoneScaling() {
    // More folders in one library, and more libraries of a few folders.
    static const std::vector<ShapeScaling> pairs = {{{1, 10000}, {1, 100000}}, {{1000, 10}, {10000, 10}}};
    return pairs;
}

const std::vector<std::vector<Shape>>& PlotSeries() {
    // At equal positions both series hold the same number of folders in all, 10 up to 100000, so
    // only the split into libraries differs.
    static const std::vector<std::vector<Shape>> series = {
        {{1, 10}, {1, 100}, {1, 1000}, {1, 10000}, {1, 100000}},
        {{1, 10}, {10, 10}, {100, 10}, {1000, 10}, {10000, 10}},
    };
    return series;
}

std::vector<Shape> AllInitDoneShapes() {
    std::vector<Shape> all;
    // {1, 100000} stands in all four tables and goes in only the first time; the merged list has
    // 11 shapes.
    auto add = [&all](Shape shape) {
        for (const Shape& known : all)
            if (known.libraries == shape.libraries && known.folders == shape.folders) return;
        all.push_back(shape);
    };
    for (const Shape& shape : InitDoneShapes()) add(shape);
    for (const Shape& shape : HeapRuleShapes()) add(shape);
    for (const ShapeScaling& pair : InitDoneScaling()) {
        add(pair.n);
        add(pair.ten_n);
    }
    for (const std::vector<Shape>& series : PlotSeries())
        for (const Shape& shape : series) add(shape);
    return all;
}

const std::vector<int>& LookupSizes() {
    // 2048 children fill one batch of the direct walk exactly, while 5000 take three.
    static const std::vector<int> sizes = {10, 2048, 5000, 100000};
    return sizes;
}

const std::vector<SizeScaling>& LookupScaling() {
    static const std::vector<SizeScaling> pairs = {{500, 5000}, {10000, 100000}};
    return pairs;
}

// Past 256 children the check looks up the names of 256 of them only: both sizes lie beyond it.
const std::vector<SizeScaling>& CheckScaling() {
    static const std::vector<SizeScaling> pairs = {{300, 3000}};
    return pairs;
}

std::string CheckRun(int libraries) { return "check/" + std::to_string(libraries); }

std::vector<int> AllLookupSizes() {
    // Gives 10, 2048, 5000, 100000 and then 500 and 10000, since the pairs' larger sizes are
    // already there.
    std::vector<int> all = LookupSizes();
    for (const SizeScaling& pair : LookupScaling())
        for (int size : {pair.n, pair.ten_n})
            if (std::find(all.begin(), all.end(), size) == all.end()) all.push_back(size);
    return all;
}

std::string InitDoneRun(const char* side, Shape shape) {
    // The std::string comes first because a literal and a char pointer cannot be joined with +.
    return std::string("InitDone/") + side + "/" + ShapeName(shape);
}

std::string LookupRun(const char* side, int children) {
    return std::string("FindLibraryIdList/") + side + "/" + std::to_string(children);
}

std::string NextRun(const char* side) { return std::string("Next/") + side; }

}  // namespace bench
