#include "app/report_document.h"

#include <ctime>
#include <istream>
#include <ostream>
#include <sstream>

#include "app/orva_app.h"
#include "app/program_beside.h"
#include "orva_version.h"

namespace orva {

std::string documentDate() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%d/%m/%Y %H:%M", &local);
    return text;
}

ReportDocument documentOf(const OrvaApp& app) {
    ReportDocument doc;
    doc.file = app.fileName();
    doc.source = app.tableNote();
    doc.date = documentDate();
    doc.version = kVersion;
    doc.values.assign(app.values().begin(), app.values().end());
    return doc;
}

void writeDocument(std::ostream& out, const ReportDocument& doc) {
    Json sections = Json::array();
    for (const DocumentSection& s : doc.sections) {
        std::ostringstream chart;
        if (s.chart) writeChartRecord(chart, *s.chart);
        sections.push_back({{"key", s.key},
                            {"title", s.title},
                            {"lines", s.lines},
                            {"errors", s.errors},
                            {"chart", s.chart ? Json(chart.str()) : Json()},
                            {"values", s.values}});
    }
    const Json j{{"output", doc.output},   {"file", doc.file},       {"source", doc.source},
                 {"date", doc.date},       {"version", doc.version}, {"values", doc.values},
                 {"sections", sections}};
    out << j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::optional<ReportDocument> readDocument(std::istream& in) {
    try {
        const Json j = Json::parse(in);
        ReportDocument doc;
        doc.output = j.at("output").get<std::string>();
        doc.file = j.at("file").get<std::string>();
        doc.source = j.at("source").get<std::string>();
        doc.date = j.at("date").get<std::string>();
        doc.version = j.at("version").get<std::string>();
        doc.values = j.at("values").get<std::vector<double>>();
        for (const Json& s : j.at("sections")) {
            DocumentSection section;
            section.key = s.at("key").get<std::string>();
            section.title = s.at("title").get<std::string>();
            section.lines = s.at("lines").get<std::vector<std::string>>();
            section.errors = s.at("errors").get<std::vector<std::string>>();
            section.values = s.at("values");
            if (const Json& chart = s.at("chart"); !chart.is_null()) {
                std::istringstream text(chart.get<std::string>());
                auto records = readChartRecords(text);
                if (!records || records->size() != 1) return std::nullopt;
                section.chart = std::move(records->front());
            }
            doc.sections.push_back(std::move(section));
        }
        return doc;
    } catch (const Json::exception&) {
        return std::nullopt;
    }
}

namespace {

// The figures of a section as rows of a name and a number: nested objects
// named by their path ("ppm_observed.below"), an interval by its two ends
// ("Cp_ci.1", "Cp_ci.2"), a missing figure as an empty cell, a text as text.
void figureRows(const Json& value, const std::string& name, std::vector<std::vector<ResultCell>>& rows) {
    if (value.is_object()) {
        for (const auto& [key, v] : value.items()) figureRows(v, name.empty() ? key : name + "." + key, rows);
    } else if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) figureRows(value[i], name + "." + std::to_string(i + 1), rows);
    } else if (value.is_number()) {
        rows.push_back({name, value.get<double>()});
    } else if (value.is_boolean()) {
        rows.push_back({name, std::string(value.get<bool>() ? "vero" : "falso")});
    } else if (value.is_string()) {
        rows.push_back({name, value.get<std::string>()});
    } else {
        rows.push_back({name, std::monostate{}});
    }
}

}  // namespace

ResultsWorkbook documentWorkbook(const ReportDocument& doc) {
    ResultsWorkbook book;
    book.valuesSheet = "Dati";
    book.resultsSheet = "Risultati";
    book.valuesHeading = doc.file;
    book.values = doc.values;
    book.about = {{"File", doc.file}, {"Data", doc.date}, {"Versione di ORVA", doc.version}};
    if (!doc.source.empty()) book.about.emplace_back("Dati", doc.source);
    for (const DocumentSection& s : doc.sections) {
        ResultTable t{s.title, {}, {}};
        for (const std::string& e : s.errors) t.rows.push_back({std::string("ERRORE: ") + e});
        for (const std::string& line : s.lines) t.rows.push_back({line});
        if (!s.values.is_null() && !s.values.empty()) {
            t.rows.push_back({});
            t.rows.push_back({std::string("Cifre"), std::string("Valore")});
            figureRows(s.values, "", t.rows);
        }
        book.tables.push_back(std::move(t));
    }
    return book;
}

std::string writeDocumentBeside(const std::string& program, const std::string& path, const ReportDocument& doc) {
    ReportDocument request = doc;
    request.output = path;
    std::ostringstream text;
    writeDocument(text, request);
    return runBeside(program, {}, text.str(), "il file " + path + " non è stato scritto");
}

}  // namespace orva
