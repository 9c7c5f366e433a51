#pragma once
#include <QComboBox>

// A drop-down of hundreds of entries lays out all its rows again on every style change,
// closed or not, and building the window changes each widget's style several times.
// While closed its rows are laid out as if of one size, so only one is measured;
// opening lays them out one by one before the list is placed.
// Call it once the combo's style sheet is set: asking for the view makes it, and a view
// made before takes the style's other kind of list (no scroll bar).
void lay_out_rows_alike(QComboBox *combo);
void lay_out_rows_one_by_one(QComboBox *combo);

// A long drop-down laid out that way: rows alike while closed, one by one while open.
template <typename Base>
class LongDropDown : public Base
{
public:
    using Base::Base;

    void showPopup() override
    {
        lay_out_rows_one_by_one(this);
        Base::showPopup();
    }
    void hidePopup() override
    {
        Base::hidePopup();
        lay_out_rows_alike(this);
    }
};
