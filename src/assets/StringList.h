// The game's own string lists: TStrings with its virtual slots and TStringList, whose
// LoadFromFile reads text lines by the game's own line rules.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The most a text file may hold: far above any list of names, and the bound of its lines.
constexpr uint64_t MaxTextFileBytes = uint64_t{1} << 20;

class TStrings {
public:
    virtual ~TStrings() = default;

    virtual int32_t Count() const = 0;
    virtual std::string Get(int32_t index) const = 0;
    virtual void Put(int32_t index, const std::string& text) = 0;
    virtual void Add(const std::string& text) = 0;
    virtual void Delete(int32_t index) = 0;
    virtual void Clear() = 0;
    virtual void Assign(const TStrings& other);
    virtual void AddStrings(const TStrings& other);
    // Writes each entry as a line ending in CR LF; an empty list creates no file.
    // Error: "Cannot create file %s".
    virtual void SaveToFile(const std::string& path) const;
    // Adds every text line of the file. A line ends at CR (a LF right after it belongs to
    // the line end); a lone LF stays in the text; byte 26 ends the file.
    // Errors: "File not found", "Invalid filename", "File access denied", "I/O error %d";
    // "Cannot open file %s" for anything but a regular file (a FIFO, a device, a folder),
    // and "I/O error 27" (the system's "file too large") beyond MaxTextFileBytes.
    virtual void LoadFromFile(const std::string& path);
};

class TStringList : public TStrings {
public:
    int32_t Count() const override { return count_; }
    std::string Get(int32_t index) const override { return Entries[index]; }
    void Put(int32_t index, const std::string& text) override { Entries[index] = text; }
    void Add(const std::string& text) override;
    void Delete(int32_t index) override;
    void Clear() override;
    void Assign(const TStrings& other) override;

    // The entry at CurrentIndex, or the empty text when it lies outside the list.
    std::string GetCurrent() const;

    std::vector<std::string> Entries;  // never shorter than Count
    int32_t CurrentIndex = 0;          // a cursor the list never moves by itself

private:
    int32_t count_ = 0;
};
