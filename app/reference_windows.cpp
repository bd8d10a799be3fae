// The reference windows Form3 to Form8: the pages they show, and the buttons
// of Form8 that switch between its eight pages.
#include <string>

#include "app/orva_app.h"
#include "app/reference_controls.h"

namespace orva {

namespace windows {

std::string suTableButton(int page) { return std::string(kSuTables) + ".Command" + std::to_string(page); }
std::string suTablePage(int page) { return std::string(kSuTables) + ".Image" + std::to_string(page); }

}  // namespace windows

const ChartSurface& OrvaApp::referencePage(const std::string& form, int number) {
    // A page fills its window's drawing area; Form8's pages leave the column
    // of buttons at the right free.
    const Control& area = forms_.get(form == windows::kSuTables ? windows::suTablePage(number) : form);
    return referencePages_.page(form, number, static_cast<float>(area.width), static_cast<float>(area.height));
}

void OrvaApp::Form8_MostraPagina(int page) {
    // Show the page if it is hidden, then hide the seven others in ascending
    // order: exactly one page is on view afterwards.
    const std::string shown = windows::suTablePage(page);
    if (!forms_.visible(shown)) forms_.setVisible(shown, true);
    for (int i = 1; i <= windows::kSuTablePages; ++i)
        if (i != page) forms_.setVisible(windows::suTablePage(i), false);
}

}  // namespace orva
