/*
 * Compares two batch descriptions member by member. Each struct's fields overload ties its members
 * into a tuple of references, and tuple == then compares them in order. same extends this to
 * optionals, which match when both are absent or both hold equal values. It also covers lists,
 * which match when they have equal size and equal elements pairwise. operator== combines these
 * with plain == on the remaining scalar and string members.
 */
#include "Engine/BatchDescription.h"

#include <tuple>

namespace {
auto fields(const BatchSourceFiles &s) { return std::tie(s.folder, s.extensions, s.files); }
auto fields(const BatchTrackSource &s)
{
    // The inherited members come through the BatchSourceFiles overload, and the track's own
    // members are appended after them.
    return std::tuple_cat(fields(static_cast<const BatchSourceFiles &>(s)),
                          std::tie(s.language, s.track_name, s.delay, s.set_default, s.set_forced, s.mux_at_top,
                                   s.original, s.commentary, s.hearing_impaired, s.character_set));
}
auto fields(const BatchNameOwnTracks &n) { return std::tie(n.language, n.name); }
auto fields(const BatchKeepOnly &k) { return std::tie(k.tracks, k.languages); }
auto fields(const BatchMakeDefault &m) { return std::tie(m.choice, m.forced); }
auto fields(const BatchAttachments &a) { return std::tie(a.folder, a.files, a.discard_old); }

template <typename T>
bool same(const T &a, const T &b)
{
    return fields(a) == fields(b);
}

template <typename T>
bool same(const std::optional<T> &a, const std::optional<T> &b)
{
    // Two absent values are equal. A present value and an absent one are not, and *a and *b are
    // read only when both are present.
    return a.has_value() == b.has_value() && (!a || same(*a, *b));
}

template <typename T>
bool same(const QList<T> &a, const QList<T> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (!same(a.at(i), b.at(i)))
            return false;
    return true;
}
} // namespace

bool operator==(const BatchDescription &a, const BatchDescription &b)
{
    const BatchMux &x = a.mux;
    const BatchMux &y = b.mux;
    // videos is passed as BatchSourceFiles because no fields overload takes BatchVideos, so
    // default_duration_fps is compared on its own. A member added to any Batch struct needs a term
    // here or in its fields overload; otherwise two batches that differ only in that member
    // compare equal.
    return same<BatchSourceFiles>(a.videos, b.videos) && a.videos.default_duration_fps == b.videos.default_duration_fps &&
           same(a.subtitles, b.subtitles) && same(a.audios, b.audios) && same(a.chapters, b.chapters) &&
           a.chapters_delay == b.chapters_delay &&
           same(a.attachments, b.attachments) && x.destination == y.destination &&
           same(x.only_keep_audios, y.only_keep_audios) && same(x.only_keep_subtitles, y.only_keep_subtitles) &&
           same(x.make_default_audio, y.make_default_audio) && same(x.make_default_subtitle, y.make_default_subtitle) &&
           x.abort_on_errors == y.abort_on_errors && x.keep_log_file == y.keep_log_file && x.in_place == y.in_place &&
           x.jobs_at_once == y.jobs_at_once &&
           x.file_title == y.file_title && x.file_title_text == y.file_title_text &&
           x.extra_mkvmerge_options == y.extra_mkvmerge_options && same(x.name_own_audios, y.name_own_audios) &&
           same(x.name_own_subtitles, y.name_own_subtitles);
}
