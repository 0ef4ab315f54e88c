/*
 * Picks entries out of the constant save-file table, by kind, season and league or by name, and
 * works out from an entry how many records and bytes a whole file has.
 */
#include "savefile/catalogue.h"

#include <cstring>

namespace savefile {

const file_entry& player_file(family kind, season s, league l) {
    const file_id first = kind == family::pitchers ? file_id::pitchers_nal : file_id::batters_nal;
    // Relies on the enum order within a kind: this season AL, NL, then last season AL, NL. Last
    // season's NL pitchers are 7 + 2 + 1 = 10.
    const int offset = (s == season::last_season ? 2 : 0) + (l == league::nl ? 1 : 0);
    return catalogue[static_cast<int>(first) + offset];
}

const file_entry* find_file(const char* name) {
    if (name == nullptr) return nullptr;
    for (const file_entry& f : catalogue)
        if (std::strcmp(f.name, name) == 0) return &f;
    return nullptr;
}

int whole_file_records(const file_entry& file, bool expansion) {
    switch (file.extent) {
    case extent::to_end: return 0;
    case extent::fixed: return file.records;
    case extent::by_nl_size: return expansion ? file.expansion_records : file.records;
    }
    return 0;
}

std::int64_t whole_file_size(const file_entry& file, bool expansion) {
    if (file.extent == extent::to_end) return -1;
    return file.header_size + static_cast<std::int64_t>(file.record_size) * whole_file_records(file, expansion);
}

}  // namespace savefile
