#pragma once

// Reads a checkpoint of sealed records: a header line, then one record a
// line, each carrying its job's key as its first field and a checksum of the
// whole line. A record that fails its checksum, does not parse or repeats a
// job is refused (named by file and line in `refused`) and its job runs
// again; a file of another tool or version stops the run instead, since
// resuming it could certify what this version never checked.

#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "Checksum.h"
#include "RecordFields.h"

namespace Extremes::Records {

// `stateOf` turns a record's fields into its job's state, throwing
// std::runtime_error with the reason when they do not make one.
template <typename State, typename StateOf>
std::map<std::string, State> LoadSealedRecords(const std::string& path, const std::string& magic,
                                               const std::string& header, StateOf stateOf,
                                               std::vector<std::string>* refused) {
    std::ifstream in(path);
    if (!in) return {};
    std::string line;
    if (!std::getline(in, line) || line.rfind(magic, 0) != 0)
        throw std::runtime_error(path + " is not a checkpoint of this tool");
    if (line != header)
        throw std::runtime_error(path + " was written by another version of the tool (\"" + line +
                                 "\", this is \"" + header +
                                 "\"): remove it or give another --checkpoint");
    std::map<std::string, State> states;
    std::set<std::string> repeated;  // keys of more than one record: neither is trusted
    for (int number = 2; std::getline(in, line); ++number) {
        std::string record, fault;
        if (!Platform::OpenSealedLine(line, '|', record)) {
            fault = "its checksum does not match";
        } else {
            const std::vector<std::string> f = Fields(record, '|');
            try {
                const State state = stateOf(f);
                if (!states.emplace(f[0], state).second) {
                    repeated.insert(f[0]);
                    fault = "a second record of its job";
                }
            } catch (const std::exception& e) {
                fault = e.what();
            }
        }
        if (!fault.empty() && refused)
            refused->push_back(path + ":" + std::to_string(number) + ": record refused (" + fault +
                               "); its job is run again");
    }
    for (const std::string& key : repeated) states.erase(key);
    return states;
}

}  // namespace Extremes::Records
