#include "withholding/print/FormContext.h"

void UsePen(TPageModel& model, int width) {
    model.PrintCanvas->SetPenWidth(width);
}

QString IntToStrBlank(int n) {
    return n <= 0 ? QString() : QString::number(n);
}

QString EraNameOfIndex(int index) {
    switch (index) {
    case 1:
        return QStringLiteral("明治");
    case 2:
        return QStringLiteral("大正");
    case 3:
        return QStringLiteral("昭和");
    case 4:
        return QStringLiteral("平成");
    case 5:
        return QStringLiteral("令和");
    default:
        return {};
    }
}

void ResetFormFont(TPageModel& model) {
    model.PrintFont.FaceName = kMincho;
    model.PrintFont.Bold = false;
    model.PrintFont.Underline = false;
    model.PrintFont.Italic = false;
    model.PrintFont.Narrow = WidthMode::Normal;
}

void DrawCaptions(TPageModel& model, const TCaption* captions, std::size_t count, int copy) {
    for (std::size_t i = 0; i < count; ++i) {
        const TCaption& c = captions[i];
        if ((c.Copies & (1u << (copy - 1))) == 0) {
            continue;
        }
        model.SetFontSize(c.Points);
        const QString text = QString::fromUtf16(c.Text);
        switch (c.Kind) {
        case CaptionKind::Vertical:
            model.PutVerticalText(text, c.X, c.Y);
            break;
        case CaptionKind::Narrow:
        case CaptionKind::Narrower:
            model.PrintFont.Narrow = c.Kind == CaptionKind::Narrow ? WidthMode::Narrow : WidthMode::Narrower;
            model.PutText(text, c.X, c.Y);
            model.PrintFont.Narrow = WidthMode::Normal;
            break;
        case CaptionKind::Plain:
            model.PutText(text, c.X, c.Y);
            break;
        }
    }
}
