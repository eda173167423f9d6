/*
 * Fixes the memo's scroll bar and Tab behaviour, and passes its character limit to TextLimit.
 */
#include "MemoBox.h"

#include "TextLimit.h"

MemoBox::MemoBox(QWidget *parent) : QPlainTextEdit(parent)
{
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setTabChangesFocus(true);
}

void MemoBox::setMaxLength(int characters)
{
    // Zero or less drops the box's limiter.
    TextLimit::apply(this, characters);
}
