/*
 * Provides a plain check box with a label about keeping audio or subtitle tracks; the two
 * subclasses only fix that label, and the state has no behaviour of its own here.
 */
#pragma once
#include "Widgets/DisabledHint.h"

#include <QCheckBox>

// Switches a kind's tracks list on; the Mux Setting tab links its state to that list.
class OnlyKeepThoseTracksCheckBox : public DisabledHint<QCheckBox>
{
    Q_OBJECT
public:
    explicit OnlyKeepThoseTracksCheckBox(const QString &text, QWidget *parent = nullptr)
        : DisabledHint<QCheckBox>(parent)
    {
        setText(text);
        // The Minimum horizontal policy lets the box grow past its text width but never shrink
        // below it.
        setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Preferred);
    }
};

class OnlyKeepThoseAudiosCheckBox : public OnlyKeepThoseTracksCheckBox
{
    Q_OBJECT
public:
    explicit OnlyKeepThoseAudiosCheckBox(QWidget *parent = nullptr)
        : OnlyKeepThoseTracksCheckBox(QStringLiteral("Only Keep Those Audios :"), parent)
    {
    }
};

class OnlyKeepThoseSubtitlesCheckBox : public OnlyKeepThoseTracksCheckBox
{
    Q_OBJECT
public:
    explicit OnlyKeepThoseSubtitlesCheckBox(QWidget *parent = nullptr)
        : OnlyKeepThoseTracksCheckBox(QStringLiteral("Only Keep Those Subtitles :"), parent)
    {
    }
};
