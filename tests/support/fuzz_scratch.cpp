/*
 * Rewrites a libFuzzer command line so it still works after the run moves into a folder of its
 * own, then creates and enters that folder. Relative corpus folders, input files and artifact
 * paths are made absolute against the folder the run started in, and a crash prefix pointing there
 * is added when none was given. The rewritten arguments are kept in file-scope vectors because
 * libFuzzer reads argv after the call returns. The scratch folder is made with mkdtemp, entered
 * with chdir, and removed by an exit handler.
 */
#include "fuzz_scratch.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Set only after mkdtemp succeeds, and read by remove_scratch_folder at exit.
std::string scratch_folder;
// The command line libFuzzer reads after LLVMFuzzerInitialize returns.
std::vector<std::string> arguments;
// Holds pointers into the strings of `arguments`, so `arguments` must not grow once these are
// taken, or they dangle; the trailing nullptr gives argv[argc] == nullptr.
std::vector<char*> argument_pointers;

void remove_scratch_folder() {
    std::error_code ignored;
    // The scratch folder is the current folder at exit, so the run leaves it before removing it;
    // the error_code overloads keep a failure from throwing inside an exit handler.
    std::filesystem::current_path(std::filesystem::temp_directory_path(), ignored);
    std::filesystem::remove_all(scratch_folder, ignored);
}

// A path starting with '/' is kept as it is; anything else is joined to the start folder, so
// "corpus" from "/w" becomes "/w/corpus".
std::string absolute_against(const std::string& start_folder, std::string_view path) {
    if (!path.empty() && path[0] == '/') return std::string(path);
    return start_folder + "/" + std::string(path);
}

}  // namespace

void enter_fuzz_scratch_folder(int* argc, char*** argv, const char* name) {
    const std::string start_folder = std::filesystem::current_path().string();
    static constexpr std::string_view artifact_flags[] = {"-artifact_prefix=", "-exact_artifact_path="};
    bool artifact_path_given = false;
    for (int i = 0; i < *argc; ++i) {
        std::string argument = (*argv)[i];
        // Index 0 is the program name and stays as given; an argument not starting with '-' is a
        // path.
        if (i > 0 && argument[0] != '-') {
            argument = absolute_against(start_folder, argument);  // a corpus folder or an input file
        }
        // "-artifact_prefix=out/" becomes "-artifact_prefix=" plus the start folder plus "/out/";
        // either flag counts as an artifact path being given.
        for (std::string_view flag : artifact_flags) {
            if (argument.starts_with(flag)) {
                argument = std::string(flag) + absolute_against(start_folder, argument.substr(flag.size()));
                artifact_path_given = true;
            }
        }
        arguments.push_back(argument);
    }
    // Without this, crash reproducers would be written into the scratch folder and removed with it
    // at exit.
    if (!artifact_path_given) arguments.push_back("-artifact_prefix=" + start_folder + "/");
    for (std::string& argument : arguments) argument_pointers.push_back(argument.data());
    argument_pointers.push_back(nullptr);
    *argc = static_cast<int>(arguments.size());
    *argv = argument_pointers.data();

    // mkdtemp replaces the trailing XXXXXX in place, so after the call `pattern` holds the real
    // folder name; a failure to create or enter it aborts before any input runs.
    std::string pattern = (std::filesystem::temp_directory_path() / name).string() + "-XXXXXX";
    if (!mkdtemp(pattern.data()) || chdir(pattern.c_str()) != 0) std::abort();
    scratch_folder = pattern;
    // libFuzzer ends the run with exit(), which runs this.
    std::atexit(remove_scratch_folder);
}
