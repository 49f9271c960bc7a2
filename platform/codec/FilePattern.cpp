/*
 * Matches file names against patterns in which * stands for any run of characters, ? for any one
 * character and # for one digit or a literal #. Other characters must match exactly, case
 * included.
 */
#include "FilePattern.h"

bool FilePattern::hasWildcards(const QString& name)
{
    return name.contains(u'*') || name.contains(u'?') || name.contains(u'#');
}

bool FilePattern::matches(const QString& pattern, const QString& name)
{
    // Greedy matching with one backtrack point for the last "*".
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    // Example: pattern a*# against ab1: a matches and * is noted; # fails on b, so * takes b, then
    // # matches 1 and the pattern ends.
    while (n < name.size()) {
        const QChar c = p < pattern.size() ? pattern.at(p) : QChar();
        const bool single = c == u'?' || (c == u'#' && (name.at(n).isDigit() || name.at(n) == u'#'))
                            || (p < pattern.size() && c != u'*' && c != u'#' && c == name.at(n));
        if (single) {
            ++p;
            ++n;
        } else if (c == u'*') {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    // Stars left at the end of the pattern match the empty rest of the name.
    while (p < pattern.size() && pattern.at(p) == u'*')
        ++p;
    return p == pattern.size();
}
