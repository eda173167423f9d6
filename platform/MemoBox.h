#pragma once
// A multi-line text box with a vertical scroll bar and a most number of characters: typing or
// pasting past the limit keeps only what fits.

#include <QPlainTextEdit>

class MemoBox : public QPlainTextEdit
{
    Q_OBJECT
public:
    explicit MemoBox(QWidget *parent = nullptr);

    void setMaxLength(int characters);   // 0: no limit
};
