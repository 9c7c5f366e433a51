#!/usr/bin/env bash
# Builds a small, real batch (3 episodes with subtitles, audio, chapters and attachments)
# to try Quendle on, plus a setting.json that points the app at it.
# Usage: scripts/make-demo.sh DEMO_DIR      Files that already exist are left alone.
set -euo pipefail

if [ $# -ne 1 ] || [ -z "$1" ]; then
  echo "usage: $0 DEMO_DIR" >&2
  exit 2
fi
for tool in ffmpeg mkvmerge python3; do
  command -v "$tool" >/dev/null || { echo "$0: $tool is missing (see scripts/install-deps.sh)" >&2; exit 1; }
done

script_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd -P)"
language_list="$script_dir/../resources/Languages/iso639_language_list.json"
font_src=/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf

mkdir -p "$1"
demo="$(cd "$1" && pwd -P)"
media="$demo/media"
mkdir -p "$media"/{Videos,Subtitles,Audios,Chapters,Attachments} "$demo/output" "$demo/tmp/Quendle"

# Work next to the targets so the final mv is a rename; a failed run leaves no half files behind.
work="$(mktemp -d "$demo/.make-demo.XXXXXX")"
trap 'rm -rf "$work"' EXIT

created=0
skipped=0
# Moves a finished temp file into place.
publish() {
  mv -f "$1" "$2"
  created=$((created + 1))
  echo "created  ${2#"$demo"/}"
}
exists() {
  if [ -e "$1" ]; then
    skipped=$((skipped + 1))
    return 0
  fi
  return 1
}

ff() { ffmpeg -nostdin -hide_banner -loglevel error -y "$@"; }

encoders="$(ffmpeg -hide_banner -encoders 2>/dev/null || true)"
if grep -q ' libx264 ' <<<"$encoders"; then
  vcodec=(-c:v libx264 -preset veryfast -crf 28 -g 50 -pix_fmt yuv420p)
else
  vcodec=(-c:v mpeg4 -q:v 6 -pix_fmt yuv420p)
fi
filters="$(ffmpeg -hide_banner -filters 2>/dev/null || true)"
have_drawtext=0
if grep -q ' drawtext ' <<<"$filters" && [ -r "$font_src" ]; then
  have_drawtext=1
fi

patterns=(testsrc testsrc2 smptebars)
tones=(440 554 659)        # audio inside each video
extra_tones=(330 392 494)  # the separate .aac files

for i in 1 2 3; do
  n="$(printf '%02d' "$i")"
  ep="Episode $n"

  out="$media/Videos/$ep.mkv"
  if ! exists "$out"; then
    src="${patterns[$((i - 1))]}=size=320x240:rate=25:duration=4"
    if [ "$have_drawtext" -eq 1 ]; then
      src+=",drawtext=fontfile=$font_src:text='$ep':fontsize=36:fontcolor=white:box=1:boxcolor=black@0.6:x=(w-text_w)/2:y=h-60"
    fi
    ff -f lavfi -i "$src" -f lavfi -i "sine=frequency=${tones[$((i - 1))]}:sample_rate=48000:duration=4" \
      -map 0:v -map 1:a "${vcodec[@]}" -c:a aac -b:a 96k -shortest "$work/raw.mkv"
    # mkvmerge exits 1 for mere warnings.
    mkvmerge -q -o "$work/video.mkv" --title "$ep" \
      --language 0:und --language 1:jpn --track-name 1:"Japanese" "$work/raw.mkv" || [ $? -eq 1 ]
    rm -f "$work/raw.mkv"
    publish "$work/video.mkv" "$out"
  fi

  out="$media/Audios/$ep.aac"
  if ! exists "$out"; then
    ff -f lavfi -i "sine=frequency=${extra_tones[$((i - 1))]}:sample_rate=48000:duration=4" \
      -c:a aac -b:a 96k -f adts "$work/audio.aac"
    publish "$work/audio.aac" "$out"
  fi

  out="$media/Subtitles/$ep.ass"
  if ! exists "$out"; then
    cat >"$work/sub.ass" <<EOF
[Script Info]
Title: $ep
ScriptType: v4.00+
PlayResX: 320
PlayResY: 240
WrapStyle: 0
ScaledBorderAndShadow: yes

[V4+ Styles]
Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, Encoding
Style: Default,Open Sans,20,&H00FFFFFF,&H000000FF,&H00000000,&H80000000,0,0,0,0,100,100,0,0,1,1.5,0.5,2,10,10,12,1

[Events]
Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text
Dialogue: 0,0:00:00.20,0:00:01.80,Default,,0,0,0,,Welcome to episode $n.
Dialogue: 0,0:00:02.20,0:00:03.80,Default,,0,0,0,,This is the end of episode $n.
EOF
    publish "$work/sub.ass" "$out"
  fi

  out="$media/Subtitles/$ep.srt"
  if ! exists "$out"; then
    cat >"$work/sub.srt" <<EOF
1
00:00:00,200 --> 00:00:01,800
Welcome to episode $n.

2
00:00:02,200 --> 00:00:03,800
This is the end of episode $n.
EOF
    publish "$work/sub.srt" "$out"
  fi

  out="$media/Chapters/$ep.xml"
  if ! exists "$out"; then
    cat >"$work/chapters.xml" <<'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE Chapters SYSTEM "matroskachapters.dtd">
<Chapters>
  <EditionEntry>
    <ChapterAtom>
      <ChapterTimeStart>00:00:00.000</ChapterTimeStart>
      <ChapterDisplay>
        <ChapterString>Opening</ChapterString>
        <ChapterLanguage>eng</ChapterLanguage>
      </ChapterDisplay>
    </ChapterAtom>
    <ChapterAtom>
      <ChapterTimeStart>00:00:02.000</ChapterTimeStart>
      <ChapterDisplay>
        <ChapterString>Part A</ChapterString>
        <ChapterLanguage>eng</ChapterLanguage>
      </ChapterDisplay>
    </ChapterAtom>
  </EditionEntry>
</Chapters>
EOF
    publish "$work/chapters.xml" "$out"
  fi
done

out="$media/Attachments/OpenSans-Regular.ttf"
if ! exists "$out"; then
  cp "$font_src" "$work/font.ttf"
  publish "$work/font.ttf" "$out"
fi

out="$media/Attachments/cover.jpg"
if ! exists "$out"; then
  ff -f lavfi -i "testsrc=size=160x120:rate=1" -frames:v 1 -q:v 4 "$work/cover.jpg"
  publish "$work/cover.jpg" "$out"
fi

out="$demo/tmp/Quendle/setting.json"
if ! exists "$out"; then
  # Key order and the one-line, no-newline form match what the app writes itself.
  python3 - "$media" "$demo/output" "$language_list" "$work/setting.json" <<'EOF'
import json, os, sys
media, output, language_list, target = sys.argv[1:5]
audio_language = "English"
if os.path.exists(language_list):
    with open(language_list, encoding="utf-8") as f:
        if "Japanese" in json.load(f):
            audio_language = "Japanese"
settings = {
    "Default_Video_Directory": os.path.join(media, "Videos"),
    "Default_Video_Extensions": ["MKV"],
    "Default_Subtitle_Directory": os.path.join(media, "Subtitles"),
    "Default_Subtitle_Extensions": ["ASS"],
    "Default_Subtitle_Language": "English",
    "Default_Audio_Directory": os.path.join(media, "Audios"),
    "Default_Audio_Extensions": ["AAC"],
    "Default_Audio_Language": audio_language,
    "Default_Chapter_Directory": os.path.join(media, "Chapters"),
    "Default_Chapter_Extensions": ["XML"],
    "Default_Attachment_Directory": os.path.join(media, "Attachments"),
    "Default_Destination_Directory": output,
}
with open(target, "w", encoding="utf-8") as f:
    f.write(json.dumps(settings, ensure_ascii=True))
EOF
  publish "$work/setting.json" "$out"
fi

echo "done: $created created, $skipped already there; media in $media"
echo "Start Quendle with this TMPDIR so it picks up the demo settings:"
echo "TMPDIR=$demo/tmp"
