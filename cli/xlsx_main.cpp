// orva-xlsx: writes the workbook of `orva report --xlsx FILE.xlsx`, handed on
// standard input as text (app/report_document.h), into the file the document
// names. A program of its own because libxlsxwriter is a shared library only
// and the report is linked statically.
#include <iostream>

#include "app/report_document.h"
#include "workbook/results_workbook.h"

int main(int argc, char**) {
    if (argc != 1) {
        std::cerr << "uso: orva-xlsx < documento\n";
        return 2;
    }
    const auto doc = orva::readDocument(std::cin);
    if (!doc || doc->output.empty()) {
        std::cerr << "orva-xlsx: il documento ricevuto non è leggibile\n";
        return 1;
    }
    const orva::WorkbookWritten w = orva::writeResultsWorkbook(doc->output, orva::documentWorkbook(*doc));
    if (!w) {
        std::cerr << "orva-xlsx: impossibile scrivere " << doc->output << ": " << w.detail << "\n";
        return 1;
    }
    return 0;
}
