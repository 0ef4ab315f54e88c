// Fuzz target: almanac's reader of the save files on a save folder made from the input (see
// fuzz_input.h), kept in the scripted PC's memory, read into the league model and exported. Its rows
// go to an output that only checks them: every row has a cell for each column of its table, of the
// column's type or null, with texts that are valid UTF-8, rows go only to tables that are open, and
// every table is ended before the output is finished.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/export.h"
#include "almanac/league_model.h"
#include "almanac/messages.h"
#include "fuzz/almanac/fuzz_input.h"
#include "pc/script.h"
#include "tests/almanac/csv_strict.h"  // its UTF-8 check

namespace {

class checking_output final : public almanac::output {
public:
    bool add_row(int table, std::span<const almanac::cell> cells) override {
        if (table < 0 || table >= static_cast<int>(tables_.size()) || !tables_[static_cast<std::size_t>(table)].open) __builtin_trap();
        const std::vector<almanac::column>& columns = tables_[static_cast<std::size_t>(table)].columns;
        if (cells.size() != columns.size()) __builtin_trap();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const almanac::cell& v = cells[c];
            if (v.kind == almanac::cell::null) continue;
            const almanac::column_type want = v.kind == almanac::cell::integer ? almanac::column_type::integer
                                              : v.kind == almanac::cell::real || v.kind == almanac::cell::single ? almanac::column_type::real
                                                                               : almanac::column_type::text;
            if (want != columns[c].type) __builtin_trap();
            if (v.kind == almanac::cell::text && almanac_tests::csv_strict_detail::first_bad_utf8(v.t) != std::string_view::npos) __builtin_trap();
        }
        return true;
    }
    bool end_table(int table) override {
        if (table < 0 || table >= static_cast<int>(tables_.size()) || !tables_[static_cast<std::size_t>(table)].open) __builtin_trap();
        tables_[static_cast<std::size_t>(table)].open = false;
        return true;
    }
    bool complete(std::span<const almanac::view_shape> views) override {
        for (const table& t : tables_)
            if (t.open) return false;
        return !views.empty();
    }
    // The export only completes its output; the run puts it in place.
    bool install() override { __builtin_trap(); }
    void undo() override { __builtin_trap(); }
    bool commit() override { __builtin_trap(); }
    void abandon() override {}

protected:
    bool open_table(int number, const almanac::table_shape& shape) override {
        if (number != static_cast<int>(tables_.size())) __builtin_trap();
        tables_.push_back({shape.columns, true});
        return true;
    }

private:
    struct table {
        std::vector<almanac::column> columns;
        bool open;
    };
    std::vector<table> tables_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    almanac::set_warnings(quiet);
    pc::script::start();
    pc::script::use_memory_files();
    almanac_fuzz::put_files(data, size);
    checking_output out;
    {
        almanac::league_model model;
        almanac::load_league(model);
        almanac::league_export exporter(model, out);
        const bool written = exporter.begin() &&
                             model.pass_over_games([&](const box_score* games, std::size_t count, std::int64_t first) {
                                 return exporter.games(games, count, first);
                             }) &&
                             exporter.finish();
        if (!written) __builtin_trap();
    }
    pc::script::stop();
    return 0;
}
