// Binding of the SimConnect client library.
//
// Windows: the client DLL is loaded at run time by name and its five
// operations are looked up; a missing DLL or operation leaves the module
// without a connection, as a failed open does.  Linux: the stand-in's
// operations, linked in.
#include "simconnect.h"

#if defined(_WIN32)

#include <windows.h>

#include <cstdio>

#ifndef SIMCONNECT_LIBRARY_NAME
#define SIMCONNECT_LIBRARY_NAME "SimConnect.dll"
#endif

namespace {

constinit HMODULE client_library = nullptr;

bool is_separator(char c) {
    return c == '\\' || c == '/';
}

// "X:\..." or "\\server\...": a path that no folder is put in front of.
bool is_fully_qualified(const char* name) {
    const bool drive = ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z')) &&
                       name[1] == ':' && is_separator(name[2]);
    return drive || (is_separator(name[0]) && is_separator(name[1]));
}

bool carries_path(const char* name) {
    for (const char* c = name; *c; ++c) {
        if (is_separator(*c) || *c == ':') return true;
    }
    return false;
}

// `name` after the first `end` characters of `path` (a folder, or none),
// with a backslash between them; slashes become backslashes, as a full path
// for the loader needs.  False where it does not fit.
bool put_after(char (&path)[MAX_PATH], size_t end, const char* name) {
    const char* between = end > 0 && !is_separator(path[end - 1]) ? "\\" : "";
    const int length = std::snprintf(path + end, MAX_PATH - end, "%s%s", between, name);
    if (length < 0 || static_cast<size_t>(length) >= MAX_PATH - end) return false;
    for (char* c = path; *c; ++c) {
        if (*c == '/') *c = '\\';
    }
    return true;
}

bool in_program_folder(char (&path)[MAX_PATH], const char* name) {
    DWORD end = GetModuleFileNameA(nullptr, path, MAX_PATH);
    if (end >= MAX_PATH) return false;  // the program's path cut short
    while (end > 0 && !is_separator(path[end - 1])) --end;
    return end > 0 && put_after(path, end, name);
}

bool in_system_folder(char (&path)[MAX_PATH], const char* name) {
    const UINT end = GetSystemDirectoryA(path, MAX_PATH);
    return end > 0 && end < MAX_PATH && put_after(path, end, name);
}

HMODULE load_from_trusted_folders([[maybe_unused]] const char* name) {
#if defined(SIMCONNECT_LOADER_WITHOUT_SEARCH_FLAGS)
    // Test builds only: refused as by a loader that lacks the flag.
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
#else
    return LoadLibraryExA(name, nullptr, LOAD_LIBRARY_SEARCH_DEFAULT_DIRS);
#endif
}

// The library is looked for only in the host program's folder and the
// system folders: never in the working folder, where the logs are written,
// nor on PATH.  A name with a path is loaded from that path made fully
// qualified, as the search flag needs: a relative one lies under the
// program's folder, not the working folder.
// A loader that lacks the flag (Windows 7 before its loader update) refuses
// it as an invalid parameter; then the library is loaded by its full path in
// the same folders.  Only with the flag are its own imports kept to these
// folders too; without it they follow the classic search order, led by the
// library's own folder.
HMODULE load_client_library(const char* library_name) {
    const bool bare = !carries_path(library_name);
    char path[MAX_PATH];
    if (!bare && !(is_fully_qualified(library_name) ? put_after(path, 0, library_name)
                                                    : in_program_folder(path, library_name))) {
        return nullptr;
    }
    HMODULE library = load_from_trusted_folders(bare ? library_name : path);
    if (library || GetLastError() != ERROR_INVALID_PARAMETER) return library;
    const DWORD own_folder_first = LOAD_WITH_ALTERED_SEARCH_PATH;
    if (bare) {
        library = in_program_folder(path, library_name) ? LoadLibraryExA(path, nullptr, own_folder_first) : nullptr;
        if (library || !in_system_folder(path, library_name)) return library;
    }
    return LoadLibraryExA(path, nullptr, own_folder_first);
}

template <typename Operation>
bool resolve(Operation*& operation, const char* name) {
    operation = reinterpret_cast<Operation*>(reinterpret_cast<void*>(GetProcAddress(client_library, name)));
    return operation != nullptr;
}

}  // namespace

bool bind_simconnect_library(const char* library_name, simconnect_operations* operations) {
    release_simconnect();
    client_library = load_client_library(library_name);
    if (client_library && resolve(operations->open, "SimConnect_Open") &&
        resolve(operations->call_dispatch, "SimConnect_CallDispatch") &&
        resolve(operations->subscribe_to_system_event, "SimConnect_SubscribeToSystemEvent") &&
        resolve(operations->request_system_state, "SimConnect_RequestSystemState") &&
        resolve(operations->close, "SimConnect_Close")) {
        return true;
    }
    release_simconnect();
    *operations = {};
    return false;
}

bool bind_simconnect(simconnect_operations* operations) {
    return bind_simconnect_library(SIMCONNECT_LIBRARY_NAME, operations);
}

void release_simconnect() {
    if (client_library) FreeLibrary(client_library);
    client_library = nullptr;
}

#else

#include "simconnect_standin.h"

bool bind_simconnect(simconnect_operations* operations) {
    *operations = {SimConnect_Open, SimConnect_CallDispatch, SimConnect_SubscribeToSystemEvent,
                   SimConnect_RequestSystemState, SimConnect_Close};
    return true;
}

void release_simconnect() {}

#endif
