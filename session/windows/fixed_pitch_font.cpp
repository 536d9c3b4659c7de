/*
 * Finds a font that QFontInfo confirms renders fixed-pitch, trying the system fixed font before
 * each installed fixed-pitch family.
 */
#include "session/windows/fixed_pitch_font.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QStringList>

namespace vantrel {

QFont FixedPitchFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    if (QFontInfo(font).fixedPitch()) return font;
    for (const QString& family : QFontDatabase::families()) {
        if (!QFontDatabase::isFixedPitch(family)) continue;
        font.setFamily(family);
        if (QFontInfo(font).fixedPitch()) return font;
    }
    // No candidate passed, so the system fixed font is returned unchecked.
    return QFontDatabase::systemFont(QFontDatabase::FixedFont);
}

}  // namespace vantrel
