// The table of recommended numbers of classes (cells) of a frequency
// distribution by the number of observations: from 20 to 1000 the bands and
// values of the reference table that the loader's class choice follows
// (20-50: 6, 51-100: 7, 101-200: 8, 201-500: 9, 501-1000: 10), and above 1000
// the bands the program itself uses, one class more for each doubling.
#pragma once

#include <vector>

namespace orva {

struct ClassCountBand {
    long from = 0, to = 0;  // both ends included
    int classes = 0;
};

// The bands from 20 observations to the largest data set (100000 values),
// read off the loader's own choice numClassiPerN, so that the page and the
// program cannot disagree.
std::vector<ClassCountBand> classCountBands();

}  // namespace orva
