// Key paths over a libxml2 document by local element names: "StreamingChannel/Video/maxFrameRate"
// finds the same elements whatever default namespace the document declares (or none), so one
// key serves every schema version of a camera.
//
// Two address forms: absolute (the first name is the root element, each next name a direct
// child) and anywhere (the first name anywhere in the document, each next name any descendant
// of the element before). An empty name never matches.
#pragma once

#include <memory>
#include <string>
#include <vector>

struct _xmlDoc;
struct _xmlNode;

namespace kit {

// "a/b" gives a, b; "a/b/" gives a, b; "a//b" gives a, "", b.
std::vector<std::string> SplitXmlKey(const std::string& key);

// The elements at the key, in document order.
std::vector<_xmlNode*> XmlFindAbsolute(_xmlDoc* doc, const std::string& key);
std::vector<_xmlNode*> XmlFindAnywhere(_xmlDoc* doc, const std::string& key);

// The first child element of `parent` with the local name (null when none or no parent), and
// every such child in document order.
_xmlNode* XmlChild(_xmlNode* parent, const std::string& name);
std::vector<_xmlNode*> XmlChildren(_xmlNode* parent, const std::string& name);

// The text of an element ("" when it has none), and whether it has any.
std::string XmlText(_xmlNode* node);
bool XmlHasText(_xmlNode* node);
// Replaces the element's content by the text (escaped on output).
void XmlSetText(_xmlNode* node, const std::string& text);
// The attribute's value; "" when absent.
std::string XmlAttr(_xmlNode* node, const std::string& name);

// Adds what is missing of the key in the anywhere form: each missing name becomes a new empty
// last child, in its parent's namespace, of the first element matching the key one name
// shorter. The root is never created. The first element at the whole key, or null.
_xmlNode* XmlAddKey(_xmlDoc* doc, const std::string& key);

// A new last child element in the parent's namespace, with the text when not empty.
_xmlNode* XmlAppendChild(_xmlNode* parent, const std::string& name, const std::string& text = "");

// An element (or the whole document) as text: no XML declaration, no white space added.
std::string XmlNodeText(_xmlNode* node);
std::string XmlDocText(_xmlDoc* doc);

// Ownership of a document (null stays null), and a document parsed from text without network
// access or error output, with libxml2's further parser options `options`; null when the text
// is no XML document with a root element.
std::shared_ptr<_xmlDoc> XmlOwn(_xmlDoc* doc);
std::shared_ptr<_xmlDoc> XmlParse(const std::string& text, int options = 0);

// A new document of one root element, in the namespace `ns` (as the default namespace, with
// `version` as its version attribute when not empty); null when it cannot be made. Children
// added with XmlAppendChild take the root's namespace; texts are escaped on output.
std::shared_ptr<_xmlDoc> XmlNewDoc(const std::string& rootName, const std::string& ns = "",
                                   const std::string& version = "");

}  // namespace kit
