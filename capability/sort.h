// Sorting the values of a study once, for the quantiles, the observed parts
// per million and the Anderson–Darling sums.
#pragma once

#include <vector>

namespace orva {

// Sorts finite doubles ascending by a least-significant-digit radix sort on
// their bits (11 bits a pass, passes in which every value has the same digit
// skipped): about a sixth of the time of a comparison sort for 100000 values.
// Equal values are indistinguishable, except that −0 comes before +0.
void sortValues(std::vector<double>& values);

}  // namespace orva
