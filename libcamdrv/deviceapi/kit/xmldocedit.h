// The XML read-change-write of one camera document: read it once by GET, look keys up and
// change or add their elements (local-name key paths of xmlkeypath.h), and PUT the whole
// document back only when a value changed, so every element the caller does not name keeps
// the camera's value.
//
//   kit::XmlDocEdit doc(*this, "/ISAPI/System/fisheye");
//   if ((ret = doc.Read()) != 0) return ret;
//   doc.Set("FishEye/type", "ceiling");            // absolute key, changes every match
//   doc.SetOrAdd("FishEye/streamingMode", "mode1"); // adds the element when missing
//   ret = doc.Write();                              // nothing sent when nothing changed
#pragma once

#include <memory>
#include <string>
#include <vector>

struct _xmlDoc;
class DeviceAPI;

namespace kit {

class XmlDocEdit {
public:
    XmlDocEdit(DeviceAPI& api, std::string path);

    // GET of the document (credentials with the first request unless asked otherwise); a
    // RET_CAMAPI code.
    int Read(int timeout = 10, bool blCredFirst = true);
    bool IsRead() const { return m_Doc != nullptr; }

    // The text of the last element at the absolute key that has text; false when none has.
    bool Get(const std::string& key, std::string& value) const;
    // The texts of every element at the key in the anywhere form, in document order (elements
    // without text skipped); false when no element matches at all.
    bool GetAll(const std::string& key, std::vector<std::string>& values) const;
    // The attribute of the last element at the key (anywhere form) whose parent carries the
    // key's second-to-last name and that has the attribute; "" when none.
    std::string Attr(const std::string& key, const std::string& attr) const;

    // Sets the text of every element at the absolute key: true when at least one matched.
    bool Set(const std::string& key, const std::string& value);
    // The same, adding the missing elements (anywhere form) first; false when the key can
    // neither be found nor added (its first name is not in the document).
    bool SetOrAdd(const std::string& key, const std::string& value);

    bool Changed() const { return m_blChanged; }
    // PUT of the whole document when a value changed (0 without a request otherwise).
    int Write(int timeout = 10);
    // PUT of the whole document whatever changed.
    int WriteAlways(int timeout = 10);

    _xmlDoc* Doc() const { return m_Doc.get(); }
    const std::string& Path() const { return m_Path; }

private:
    DeviceAPI& m_Api;
    std::string m_Path;
    std::shared_ptr<_xmlDoc> m_Doc;
    bool m_blChanged = false;
};

// The PUT of a document to the path (the reply document dropped); a RET_CAMAPI code.
int PutXmlDoc(DeviceAPI& api, const std::string& path, _xmlDoc* doc, int timeout = 10);

}  // namespace kit
