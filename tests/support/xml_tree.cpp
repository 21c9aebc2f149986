/*
 * Parses XML text into a tree of Xml_Element values and looks elements up by local name. parse_xml
 * drives Poco's SAX parser with namespaces on. Tree_Builder keeps a stack of open elements,
 * attaches each element to its parent when it closes, and keeps the outermost one as the root.
 * Lookups compare local names only, whatever the namespace. xml_escape replaces the five XML
 * special characters with entities.
 */
#include "xml_tree.h"

#include <Poco/Exception.h>
#include <Poco/SAX/Attributes.h>
#include <Poco/SAX/DefaultHandler.h>
#include <Poco/SAX/InputSource.h>
#include <Poco/SAX/SAXParser.h>

#include <sstream>
#include <stdexcept>

namespace test_support {

namespace {

// open_ is the stack of elements begun and not yet ended; root_ holds the last top-level element
// that ended.
class Tree_Builder : public Poco::XML::DefaultHandler {
public:
    void startElement(const Poco::XML::XMLString& uri, const Poco::XML::XMLString& local_name,
                      const Poco::XML::XMLString&, const Poco::XML::Attributes& attributes) override
    {
        Xml_Element element;
        element.name = local_name;
        element.namespace_uri = uri;
        for (int i = 0; i < attributes.getLength(); ++i) {
            // Attributes are keyed by local name, so of two with the same local name in different
            // namespaces only the later one stays.
            element.attributes[attributes.getLocalName(i)] = attributes.getValue(i);
        }
        open_.push_back(std::move(element));
    }

    void endElement(const Poco::XML::XMLString&, const Poco::XML::XMLString&,
                    const Poco::XML::XMLString&) override
    {
        // A closed element moves into its parent, so children are complete only when the parent
        // closes. For <a><b/><c/></a>, b and c go into a, then a becomes the root.
        Xml_Element element = std::move(open_.back());
        open_.pop_back();
        if (open_.empty()) {
            root_ = std::move(element);
        } else {
            open_.back().children.push_back(std::move(element));
        }
    }

    void characters(const Poco::XML::XMLChar characters[], int start, int length) override
    {
        if (!open_.empty()) {
            // Text accumulates over several calls and over all text directly inside the element,
            // whitespace included: <a>x<b/>y</a> gives a the text "xy".
            open_.back().text.append(characters + start, static_cast<std::size_t>(length));
        }
    }

    // Moves the root out, so a second call returns a moved-from element.
    Xml_Element root() { return std::move(root_); }

private:
    std::vector<Xml_Element> open_;
    Xml_Element root_;
};

} // namespace

// Returns the first direct child in document order, or nullptr when none matches.
const Xml_Element* Xml_Element::child(const std::string& local_name) const
{
    for (const Xml_Element& element : children) {
        if (element.name == local_name) {
            return &element;
        }
    }
    return nullptr;
}

std::vector<const Xml_Element*> Xml_Element::children_named(const std::string& local_name) const
{
    std::vector<const Xml_Element*> found;
    for (const Xml_Element& element : children) {
        if (element.name == local_name) {
            found.push_back(&element);
        }
    }
    return found;
}

const Xml_Element* Xml_Element::find(const std::string& path) const
{
    const Xml_Element* element = this;
    std::string::size_type start = 0;
    // "Body/Fault" takes one child per segment and gives nullptr at the first missing one. An
    // empty path returns this element, a trailing slash is ignored, and an empty segment in the
    // middle looks for a child with an empty name.
    while (element && start < path.size()) {
        const std::string::size_type slash = path.find('/', start);
        const std::string::size_type end = slash == std::string::npos ? path.size() : slash;
        element = element->child(path.substr(start, end - start));
        start = end + 1;
    }
    return element;
}

std::string Xml_Element::text_at(const std::string& path) const
{
    const Xml_Element* element = find(path);
    // An empty string stands both for a missing element and for one without text.
    return element ? element->text : std::string();
}

// Depth first: each child comes before its own matches, and this element itself is never included.
std::vector<const Xml_Element*> Xml_Element::descendants(const std::string& local_name) const
{
    std::vector<const Xml_Element*> found;
    for (const Xml_Element& element : children) {
        if (element.name == local_name) {
            found.push_back(&element);
        }
        const std::vector<const Xml_Element*> deeper = element.descendants(local_name);
        found.insert(found.end(), deeper.begin(), deeper.end());
    }
    return found;
}

std::string Xml_Element::attribute(const std::string& local_name) const
{
    const auto found = attributes.find(local_name);
    // An absent attribute also gives an empty string.
    return found == attributes.end() ? std::string() : found->second;
}

Xml_Element parse_xml(const std::string& text)
{
    Tree_Builder builder;
    Poco::XML::SAXParser parser;
    // With namespaces on, startElement gets the namespace URI and the name without its prefix.
    parser.setFeature(Poco::XML::XMLReader::FEATURE_NAMESPACES, true);
    parser.setContentHandler(&builder);
    try {
        std::istringstream in(text);
        Poco::XML::InputSource source(in);
        parser.parse(&source);
    } catch (const Poco::Exception& e) {
        throw std::runtime_error("not well-formed XML: " + e.displayText());
    }
    return builder.root();
}

std::string xml_escape(const std::string& text)
{
    std::string escaped;
    escaped.reserve(text.size());
    // Quotes and apostrophes are escaped too, so the result fits inside an attribute value with
    // either kind of quote.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        case '"':
            escaped += "&quot;";
            break;
        case '\'':
            escaped += "&apos;";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace test_support
