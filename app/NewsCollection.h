#pragma once

#include <string>
#include <vector>

namespace QuorAudio
{

/** One item of the release server's news. */
struct NewsItem
{
    std::string title;
    std::string text;
    std::string link;
    std::string date;

    bool operator== (const NewsItem&) const = default;
};

/** The news items fetched with the update check; kept with the configuration, not stored. */
class NewsCollection
{
public:
    NewsCollection() = default;
    virtual ~NewsCollection() = default;

    NewsCollection (const NewsCollection&) = default;
    NewsCollection& operator= (const NewsCollection&) = default;

    bool operator== (const NewsCollection&) const = default;

    std::vector<NewsItem> items;
};

} // namespace QuorAudio
