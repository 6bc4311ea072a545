// A library opened at run time, for libraries a player's machine may lack (libX11 on a
// Wayland-only desktop, ALSA), and the table of its functions, listed once by name and type:
//   #define FOO_FUNCTIONS(FUNCTION) FUNCTION(foo_open, int (*)(const char*)) FUNCTION(...)
//   ARDISLE_FUNCTION_TABLE(FooFunctions, FOO_FUNCTIONS);
//   static const LoadedTable<FooFunctions> foo("libfoo.so.1");  // foo.Get(): null if missing
#pragma once

#include <string>
#include <type_traits>

namespace platform {

class SharedLibrary {
public:
    // Opens the library of that file name (its ABI's, "libX11.so.6"). It stays loaded for the
    // run: handlers handed to it stay in place, and SDL holds most of them anyway.
    explicit SharedLibrary(const char* fileName);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    // The function of that name into `function`; null where it or the library is missing.
    template <class Function>
    void Find(const char* name, Function& function) {
        function = reinterpret_cast<Function>(Symbol(name));
    }
    // True when the library opened and every Find found its name.
    bool Complete() const { return failure_.empty(); }
    // Why not: the loader's words on the file, or which name the library lacks.
    const std::string& Failure() const { return failure_; }

private:
    void* Symbol(const char* name);

    void* handle_ = nullptr;
    std::string fileName_;
    std::string failure_;
};

// A table's member for one entry of a list, and its look-up in FindIn.
#define ARDISLE_FUNCTION_MEMBER(name, type) ::std::type_identity_t<type> name = nullptr;
#define ARDISLE_FIND_FUNCTION(name, type) library.Find(#name, name);

// A struct with one function pointer a list entry, named as the library names it, and
// FindIn, which looks them all up.
#define ARDISLE_FUNCTION_TABLE(Table, LIST)                                             \
    struct Table {                                                                      \
        LIST(ARDISLE_FUNCTION_MEMBER)                                                   \
        void FindIn(::platform::SharedLibrary& library) { LIST(ARDISLE_FIND_FUNCTION) } \
    }

// A library and its table, looked up where it is made (a function's static: once, on the
// first call from whichever thread).
template <class Table>
class LoadedTable {
public:
    explicit LoadedTable(const char* fileName) : library_(fileName) { table_.FindIn(library_); }
    // The table, or null when the library or one of its functions is missing.
    const Table* Get() const { return library_.Complete() ? &table_ : nullptr; }
    const std::string& Failure() const { return library_.Failure(); }

private:
    SharedLibrary library_;
    Table table_;
};

}  // namespace platform
