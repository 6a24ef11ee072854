#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "fiscal_library/binding/XMLNode.h"
#include "fiscal_library/document/CFD.h"
#include "fiscal_library/frame/JobContext.h"

// How the INI complement sections are read: keys copied into attributes,
// sections that count as present, numbered series.
namespace fiscora {

// One key of a section and the attribute it fills; values are checked
// against the lexical type of the complement's schema.
struct Key {
    std::string key;
    const char* attribute;
    bool required = false;
    Lexical type = Lexical::Text;
};

inline void fill(JobContext& job, const std::string& section, TXMLNode node, const std::vector<Key>& keys) {
    for (const Key& key : keys) node.set(key.attribute, job.ReadJobKey(section, key.key, key.required, key.type));
}

inline bool present(JobContext& job, const std::string& section) { return job.jobFile().sectionExists(section); }

inline std::string numbered(const std::string& name, int n) { return name + std::to_string(n); }

// Keys named as the attributes they fill, text; those named in `required`
// are required, the others optional.
inline std::vector<Key> sameNames(std::initializer_list<const char*> names,
                                  std::initializer_list<const char*> required = {}) {
    std::vector<Key> keys;
    for (const char* name : names) {
        bool needed = false;
        for (const char* wanted : required) needed = needed || std::string_view(wanted) == name;
        keys.push_back({name, name, needed});
    }
    return keys;
}

// The larger document complements, each in a file of its own.
void FillNotaries(JobContext& job, TCFD& document);
void FillForeignTrade(JobContext& job, TCFD& document);

}  // namespace fiscora
