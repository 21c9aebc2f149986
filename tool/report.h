#ifndef OBK_TEST_REPORT_H
#define OBK_TEST_REPORT_H

#include <exception>
#include <ostream>

// The report is a YAML-like document: two blanks of indentation per level,
// "Key:" and a nested block or "Key: value"; each tested operation is
// followed one level deeper by "Ok:" and its results or by "Error: ".

// Inserting indent(n) writes 2 x n blanks.
struct indent {
    explicit indent(int level) : level(level) {}
    int level;
};

std::ostream& operator<<(std::ostream& out, const indent& manipulator);

// The identifier after an anchor's "&" or an alias's "*": the record's
// address in upper-case hexadecimal, zero-padded to the width of an address.
struct anchor_id {
    explicit anchor_id(const void* record) : record(record) {}
    const void* record;
};

std::ostream& operator<<(std::ostream& out, const anchor_id& id);

// At the level: "Error: ", the exception's text as a report value, newline.
void write_error(std::ostream& out, int level, const std::exception& error);

#endif
