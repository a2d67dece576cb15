#pragma once
// The checker's report: one line per fault, "<scene>: object '<path>' field '<field>':
// <problem>", printed as found and counted for the exit code.

#include <iostream>
#include <string>

namespace levelcheck {

class Report {
public:
    void Fault(const std::string& scene, const std::string& object, const std::string& field,
               const std::string& problem) {
        ++faults_;
        std::cout << scene << ": object '" << object << "' field '" << field << "': " << problem
                  << '\n';
    }
    /// A fault of the scene as a whole (no object).
    void SceneFault(const std::string& scene, const std::string& problem) {
        ++faults_;
        std::cout << scene << ": " << problem << '\n';
    }
    /// A line for the designer that is not a fault (where the level is framed).
    void Note(const std::string& scene, const std::string& note) {
        std::cout << scene << ": " << note << '\n';
    }
    int faults() const { return faults_; }

private:
    int faults_ = 0;
};

}  // namespace levelcheck
