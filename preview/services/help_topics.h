#pragma once

#include <QString>
#include <map>
#include <string>

// The program's help file: topics keyed by help-context number, in a small text form ("[200]
// Zoom" starts a topic, the lines after it are its text, "#" starts a comment). The preview
// and the designer show the topic of the control the user points at.
namespace vl {

struct TvlHelpTopic {
    QString Title;
    QString Text;  // paragraphs separated by an empty line
};

class TvlHelpTopics {
public:
    static TvlHelpTopics Parse(const QString &text);
    // The help file of that name: a file of its own when one is found (the name as it
    // stands, then beside the program), else the copy built into the program; no topics when
    // neither exists.
    static TvlHelpTopics Load(const std::string &helpFile);

    // The topic of the number, the general topic (0) when it has none; null when the file
    // has neither.
    const TvlHelpTopic *Topic(int number) const;
    // True when the number has a topic of its own, not only the general one.
    bool Has(int number) const { return topics_.count(number) != 0; }
    std::size_t Count() const { return topics_.size(); }

private:
    std::map<int, TvlHelpTopic> topics_;
};

inline constexpr int kGeneralHelpTopic = 0;

}  // namespace vl
