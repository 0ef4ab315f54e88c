#include "tools/testkit/save_dir.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace testkit {

namespace {

// "cannot <what> <where>", built by appending.
std::string cannot(const char* what, const std::string& where) {
    std::string s = "cannot ";
    s += what;
    s += ' ';
    s += where;
    return s;
}

}  // namespace

void abort_on_failure(const std::string& what) {
    std::fprintf(stderr, "save directory: %s\n", what.c_str());
    std::abort();
}

save_dir::save_dir(failure_handler on_failure, const std::string& kind, const std::string& save_folder, layout l)
    : on_failure_(on_failure) {
    std::string name = "viewers-";
    name += kind;
    name += "-XXXXXX";
    root_ = (std::filesystem::temp_directory_path() / name).string();
    // When it cannot be made (and the handler returns), the paths stay inside the name that was
    // asked for, which is not there, so that nothing is written anywhere else.
    made_ = ::mkdtemp(root_.data()) != nullptr;
    if (!made_) on_failure_(cannot("make a temporary directory like", root_));
    save_ = root_;
    save_ += '/';
    save_ += save_folder;
    std::error_code error;
    if (made_ && l == layout::with_save_folder && !std::filesystem::create_directory(save_, error))
        on_failure_(cannot("make", save_));
}

save_dir::~save_dir() {
    if (!made_) return;
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

std::string save_dir::path(const std::string& file_name) const {
    std::string p = save_;
    p += '/';
    p += file_name;
    return p;
}

void save_dir::write(const std::string& file_name, const save_writer::byte_image& image) const {
    write(file_name, image.bytes().data(), image.size());
}

void save_dir::write(const std::string& file_name, const std::uint8_t* data, std::size_t size) const {
    if (!save_writer::write_file(path(file_name), data, size)) on_failure_(cannot("write", path(file_name)));
}

void save_dir::remove(const std::string& file_name) const {
    std::error_code error;
    std::filesystem::remove(path(file_name), error);
    if (error) on_failure_(cannot("remove", path(file_name)));
}

}  // namespace testkit
