#include "Tabs/MuxSetting/Widgets/ExternalTools.h"
#include "Startup/GlobalFiles.h"

#include <QFile>
#include <QProcess>

bool identify_video(const QString &video_path, const QString &output_file_path)
{
    QFile output(output_file_path);
    if (!output.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    output.close();
    QProcess tool;
    tool.setStandardOutputFile(output_file_path, QIODevice::Truncate);
    tool.setStandardErrorFile(QProcess::nullDevice());
    tool.start(GlobalFiles::MKVMERGE_PATH, {QStringLiteral("-J"), video_path});
    if (tool.waitForStarted(-1))
        tool.waitForFinished(-1);
    return true;
}
