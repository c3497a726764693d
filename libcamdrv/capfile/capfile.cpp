// Reading capability and description files: the block reader, the block loader, the catalog
// entry point and the path check.
#include "capfile/capfile.h"

#include <cstdint>
#include <cstring>

#include "capfile/capblockindex.h"
#include "capfile/capfilenames.h"
#include "utils/dputils.h"
#include "owdebuglog.h"
#include "owpaths.h"

#define INTEGRATION_SUPPORTED_DIR "/var/packages/Ostwatch/target/@ostwatch/@OWCapInfo/IntegrationSupported/"

namespace {

// Splits a text into raw lines, each with its "\n" (the last one may lack it).
template <typename Fn>
void ForEachRawLine(const std::string& strText, Fn fn)
{
    size_t pos = 0;
    while (pos < strText.size()) {
        size_t end = strText.find('\n', pos);
        end = (end == std::string::npos) ? strText.size() : end + 1;
        if (!fn(strText.data() + pos, end - pos)) {
            return;
        }
        pos = end;
    }
}

// One key line: key before the first " = " without tabs and outer spaces, value after it
// without CR, LF, tabs and outer spaces. False when the line is not a key line.
bool SplitKeyLine(const char* pLine, size_t len, std::string& strKey, std::string& strValue)
{
    const std::string line(pLine, len);
    const size_t eq = line.find(" = ");
    if (eq == std::string::npos) {
        return false;
    }
    strKey = line.substr(0, eq);
    StringEraseCharacter(strKey, '\t');
    strKey = Trim(strKey, " ");
    strValue = line.substr(eq + 3);
    StringEraseCharacter(strValue, '\r');
    StringEraseCharacter(strValue, '\n');
    StringEraseCharacter(strValue, '\t');
    strValue = Trim(strValue, " ");
    return true;
}

// Sub-section name: the text after "{" up to the last "}", or the whole rest of the line.
std::string SubSectionName(const char* pLine, size_t len)
{
    const std::string rest(pLine + 1, len - 1);
    const size_t close = rest.rfind('}');
    return close == std::string::npos ? rest : rest.substr(0, close);
}

// A section that holds only its name takes the keys of the nearest later section with keys.
void InheritNameOnlySections(std::list<KeyValueMap>& list)
{
    const KeyValueMap* pDonor = nullptr;
    for (auto it = list.rbegin(); it != list.rend(); ++it) {
        const size_t origSize = it->size();
        if (origSize <= 1 && pDonor) {
            KeyValueMap copy = *pDonor;
            auto name = it->find(CAP_SECTION_NAME_KEY);
            if (name != it->end()) {
                copy[CAP_SECTION_NAME_KEY] = name->second;
            } else {
                copy.erase(CAP_SECTION_NAME_KEY);
            }
            *it = std::move(copy);
        }
        if (origSize >= 2) {
            pDonor = &*it;
        }
    }
}

// The block reader on a block's body (the lines after its header, up to the next header):
// appends the block's sections.
int ReadBlockBody(const std::string& body, std::list<KeyValueMap>& list, int& checksum)
{
    checksum = 0;
    int keyCount = 0;
    std::string key, value;
    ForEachRawLine(body, [&](const char* pLine, size_t len) {
        checksum = FoldCapLineChecksum(checksum, pLine, len);
        if (pLine[0] == '{') {
            KeyValueMap section;
            section[CAP_SECTION_NAME_KEY] = SubSectionName(pLine, len);
            list.push_back(std::move(section));
        } else if (SplitKeyLine(pLine, len, key, value)) {
            if (list.empty()) {
                KeyValueMap section;
                section[CAP_SECTION_NAME_KEY] = "";
                list.push_back(std::move(section));
            }
            list.back()[key] = value;
            ++keyCount;
        }
        return true;
    });

    InheritNameOnlySections(list);
    return keyCount;
}

// Reads the first block named `name` of an opened file; a block that is absent reads as empty.
int ReadNamedBlock(const CapFileBlocks& file, const std::string& name, std::list<KeyValueMap>& list,
                   int& checksum)
{
    const size_t at = file.Index().Find(name);
    if (at == file.Index().headers.size()) {
        checksum = 0;
        InheritNameOnlySections(list);
        return 0;
    }
    return ReadBlockBody(file.Body(at), list, checksum);
}

// Finds and reads the block `strBlock` of an opened file (LoadConfDesc without expansion). From
// the first header of that name on: an empty block shares the body of the next block, whatever
// its name; each block is read as the block reader finds it by its name (the first block of
// that name in the file). True when a block with key lines was read.
bool LoadBlockOfFile(const CapFileBlocks& file, const std::string& strBlock,
                     std::list<KeyValueMap>& list, int& checksum)
{
    const CapBlockIndex& index = file.Index();
    for (size_t i = index.Find(strBlock); i < index.headers.size(); ++i) {
        const std::string candidate = index.headers[i].name.c_str();
        if (ReadNamedBlock(file, candidate, list, checksum) > 0) {
            return true;
        }
    }
    return false;
}

}  // namespace

int FoldCapLineChecksum(int checksum, const char* pLine, size_t len)
{
    // A line counts up to its first NUL byte, as a C text.
    uint32_t sum = static_cast<uint32_t>(checksum);
    for (size_t i = 0; i < len && pLine[i] != '\0'; ++i) {
        sum ^= static_cast<uint32_t>(static_cast<unsigned char>(pLine[i])) << (8 * (i % 4));
    }
    return static_cast<int>(sum);
}

bool IsInvalidPath(const std::string& strPath)
{
    // Any "." or ".." component is refused; "...", "a.b" and ".hidden" are ordinary names.
    size_t start = 0;
    while (start <= strPath.size()) {
        size_t end = strPath.find('/', start);
        if (end == std::string::npos) {
            end = strPath.size();
        }
        const size_t len = end - start;
        if ((len == 1 && strPath[start] == '.') ||
            (len == 2 && strPath[start] == '.' && strPath[start + 1] == '.')) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool IsSubSectionName(const std::string& strName) { return strName.find("::") != std::string::npos; }

int FileGetSectionMapList(const char* szPath, const char* szBlock, std::list<KeyValueMap>& list,
                          int& checksum)
{
    if (!szPath || !szBlock) {
        return -1;
    }
    if (IsInvalidPath(szPath)) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Invalid file path '%s'\n", szPath);
        return -1;
    }
    CapFileBlocks file;
    if (!file.Open(OWPaths::Resolve(szPath))) {
        return -1;
    }
    return ReadNamedBlock(file, szBlock, list, checksum);
}

int LoadConfDesc(const std::string& strBlock, const std::string& strPath,
                 std::list<KeyValueMap>& list, int& checksum, bool blExpand)
{
    list.clear();
    if (strBlock.empty()) {
        return -1;
    }
    if (IsInvalidPath(strPath)) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_NOTICE, "Invalid file path '%s'\n",
              strPath.c_str());
        return -1;
    }
    CapFileBlocks file;
    if (!file.Open(OWPaths::Resolve(strPath))) {
        return -1;
    }
    if (!LoadBlockOfFile(file, strBlock, list, checksum)) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Failed to load camera support of %s.\n", strBlock.c_str());
        return -1;
    }
    if (blExpand) {
        ExpandCapSectionList(list);
    }
    return 0;
}

int LoadConfDescKept(const std::string& strBlock, const std::string& strPath,
                     std::list<KeyValueMap>& list, int& checksum, bool blExpand)
{
    list.clear();
    if (strBlock.empty() || IsInvalidPath(strPath)) {
        return LoadConfDesc(strBlock, strPath, list, checksum, blExpand);
    }
    CapFileBlocks file;
    if (!file.Open(OWPaths::Resolve(strPath))) {
        return -1;
    }
    const std::string key = std::string(blExpand ? "1" : "0") + strBlock;
    std::shared_ptr<const CapBlockIndex::KeptLoad> kept = file.Index().Kept(key);
    if (!kept) {
        auto load = std::make_shared<CapBlockIndex::KeptLoad>();
        // The checksum is the read block's, left as it was when no block of that name exists.
        load->checksumSet = file.Index().Find(strBlock) < file.Index().headers.size();
        load->loaded = LoadBlockOfFile(file, strBlock, load->list, load->checksum);
        if (load->loaded && blExpand) {
            ExpandCapSectionList(load->list);
        }
        kept = load;
        file.Index().Keep(key, kept);
    }
    list = kept->list;
    if (kept->checksumSet) {
        checksum = kept->checksum;
    }
    if (!kept->loaded) {
        OWLOG(DEVICE_LOG, LOG_CATEG_DEVICE_API, LOG_LEVEL_INFO,
              "Failed to load camera support of %s.\n", strBlock.c_str());
        return -1;
    }
    return 0;
}

std::string GetDeviceDescFilePath(int devType, const std::string& strVendor)
{
    const char* szDir = CAMERA_SUPPORT_DIR;
    if (devType == DEVICE_TYPE_IOMODULE) {
        szDir = IOMODULE_SUPPORT_DIR;
    } else if (devType == DEVICE_TYPE_SPEAKER) {
        szDir = SPEAKER_SUPPORT_DIR;
    }
    return std::string(szDir) + "/" + strVendor + ".conf";
}

int LoadDeviceDesc(DEVICE_TYPE type, std::string strVendor, std::string strModel,
                   std::list<KeyValueMap>& list, int& checksum, std::string strPath, bool blExpand)
{
    const std::string block = strVendor + "*" + strModel;
    if (strPath.empty()) {
        if (IsInteSupApi(strModel)) {
            strPath = std::string(INTEGRATION_SUPPORTED_DIR) + GetInteCapFileName(strVendor, strModel);
        } else {
            strPath = GetDeviceDescFilePath(type, strVendor);
        }
    }
    return LoadConfDesc(block, strPath, list, checksum, blExpand);
}
