// Fuzz target: almanac's reader of the save files on a save folder made from the input (see
// fuzz_input.h), kept in the scripted PC's memory. Its rows go to an output that only checks them:
// every row has a cell for each column of its table, of the column's type or null, with texts
// that are valid UTF-8, and the tables are begun and ended in turn.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "almanac/reader.h"
#include "fuzz/almanac/fuzz_input.h"
#include "pc/script.h"
#include "tests/almanac/csv_strict.h"  // its UTF-8 check

namespace {

class checking_output final : public almanac::output {
public:
    bool begin_table(const almanac::table_shape& shape) override {
        if (open_) __builtin_trap();
        open_ = true;
        columns_ = shape.columns;
        return true;
    }
    bool row(std::span<const almanac::cell> cells) override {
        if (!open_ || cells.size() != columns_.size()) __builtin_trap();
        for (std::size_t c = 0; c < cells.size(); ++c) {
            const almanac::cell& v = cells[c];
            if (v.kind == almanac::cell::null) continue;
            const almanac::column_type want = v.kind == almanac::cell::integer ? almanac::column_type::integer
                                              : v.kind == almanac::cell::real  ? almanac::column_type::real
                                                                               : almanac::column_type::text;
            if (want != columns_[c].type) __builtin_trap();
            if (v.kind == almanac::cell::text && almanac_tests::csv_strict_detail::first_bad_utf8(v.t) != std::string_view::npos) __builtin_trap();
        }
        return true;
    }
    bool end_table() override {
        if (!open_) __builtin_trap();
        open_ = false;
        return true;
    }
    bool finish(std::span<const almanac::view_shape> views) override { return !open_ && !views.empty(); }
    void abandon() override {}

private:
    bool open_ = false;
    std::vector<almanac::column> columns_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::FILE* quiet = std::fopen("/dev/null", "w");
    almanac::set_warnings(quiet);
    pc::script::start();
    pc::script::use_memory_files();
    almanac_fuzz::put_files(data, size);
    checking_output out;
    almanac::export_state state;
    const bool written = almanac::export_teams(state, out) && almanac::export_box_scores(state, out) &&
                         almanac::export_players(state, out) && almanac::export_records(state, out) &&
                         almanac::export_save_files(state, out) && out.finish(almanac::views(state));
    if (!written) __builtin_trap();
    pc::script::stop();
    return 0;
}
