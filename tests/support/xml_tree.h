#ifndef OBK_TESTS_XML_TREE_H
#define OBK_TESTS_XML_TREE_H

#include <map>
#include <string>
#include <vector>

namespace test_support {

// One element of a parsed XML document, named by its local name and its namespace URI, so that tests and
// fakes read messages whatever prefixes the writer chose.
struct Xml_Element {
    std::string name; // local name
    std::string namespace_uri;
    std::map<std::string, std::string> attributes; // by local name
    std::string text;                              // the character data directly inside, concatenated
    std::vector<Xml_Element> children;

    // The first child with this local name; null when there is none.
    const Xml_Element* child(const std::string& local_name) const;
    std::vector<const Xml_Element*> children_named(const std::string& local_name) const;
    // Follows local names separated by '/' from this element's children ("Resolution/Width"); an empty
    // path is this element. Null when some step is missing.
    const Xml_Element* find(const std::string& path) const;
    // The text at the path, "" when missing.
    std::string text_at(const std::string& path) const;
    bool has(const std::string& path) const { return find(path) != nullptr; }
    // Elements with this local name at any depth below this one, in document order.
    std::vector<const Xml_Element*> descendants(const std::string& local_name) const;
    std::string attribute(const std::string& local_name) const;
};

// Parses a whole document with namespaces resolved; throws std::runtime_error when it is not well-formed.
Xml_Element parse_xml(const std::string& text);

// The text with &, <, >, " and ' written as entities.
std::string xml_escape(const std::string& text);

} // namespace test_support

#endif
