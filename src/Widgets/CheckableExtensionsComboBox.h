#pragma once
#include "Widgets/CheckableComboBox.h"

#include <functional>

// What differs between the extension lists of the source tabs.
struct ExtensionsKind {
    QStringList entries;
    std::function<QStringList()> default_extensions; // read at the moment they are needed
    int minimum_width = 0;
    int maximum_width = 0; // 0: not limited
    int visible_rows = 0;  // 0: all
    // Asks before a reload; true only for "Yes". Empty: never asks (the preferences variant).
    std::function<bool()> confirm_reload;
};

// A drop-down of extensions with a tick box each; the closed list shows the ticked ones.
class CheckableExtensionsComboBox : public CheckableComboBox
{
    Q_OBJECT
public:
    CheckableExtensionsComboBox(const ExtensionsKind &kind, QWidget *parent = nullptr);

    QStringList currentData() const;
    void setData(const QStringList &extensions);
    void set_is_there_old_file(bool value) { is_there_old_files = value; }
    void set_current_folder_path(const QString &path) { current_folder_path = path; }
    void set_current_files_list(const QStringList &files) { current_files_list = files; }

    QString hint;
    QString current_folder_path;
    QStringList current_files_list;
    QStringList current_extensions;
    bool is_there_old_files = false;

signals:
    void close_list(const QStringList &extensions);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void updateText() override;
    void popup_closed() override;
    void tick_defaults_if_none();

private:
    void check_extensions_changes();

    ExtensionsKind kind;
};
