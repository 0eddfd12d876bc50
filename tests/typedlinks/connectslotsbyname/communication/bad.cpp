// Every slot connected to the widget its name spells.
void UploadForm::wire()
{
    QMetaObject::connectSlotsByName(this);
}
