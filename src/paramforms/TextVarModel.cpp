/*
 * Keeps a text-variable dialog's control state as plain data, with no widgets. Each control's
 * items and its selected index or text live in `controls`, and the setters clamp a selection that
 * falls outside the items to -1. The DHCP, paper-mode, command-set and anti-stick handlers
 * recompute the controls that depend on them, the `disabled` set and the tip. NoteShownAsRead must
 * run once the read values are shown, because it takes the snapshot that KeptAsRead compares
 * against. LeaveEdit, CheckAllEdits and EditWithoutNumber then pass over edits that still show
 * what the printer gave.
 */
#include "TextVarModel.h"

#include "AntiStickTip.h"
#include "CommandChannel.h"
#include "Lookups.h"
#include "TextVarValues.h"

// Counts from 1, so ("txtIP", 4) gives txtIP1 … txtIP4, and a count of 0 or less gives an empty
// list.
QStringList NumberedNames(const QString &prefix, int count)
{
    QStringList names;
    for (int i = 1; i <= count; ++i)
        names << prefix + QString::number(i);
    return names;
}

QStringList AddressEditNames()
{
    // Twelve names in the order IP, subnet, gateway, the same edits the dialog's parts rows
    // create.
    return NumberedNames("txtIP", 4) + NumberedNames("txtSubnet", 4) + NumberedNames("txtGateway", 4);
}

// Gives max + 1 items: 3 gives "0", "1", "2", "3", and a negative max gives none.
QStringList NumberItems(int max)
{
    QStringList items;
    for (int i = 0; i <= max; ++i)
        items << QString::number(i);
    return items;
}

void TextVarModel::SetItems(const QString &control, const QStringList &items, int selected)
{
    ControlState &state = controls[control];
    state.items = items;
    // An index past the end, such as 5 with 3 items, leaves no selection (-1).
    state.value.index = selected < items.size() ? selected : -1;
}

void TextVarModel::Select(const QString &control, int index)
{
    ControlState &state = controls[control];
    // Anything outside 0 … size-1 becomes -1, so the index names an item or nothing.
    state.value.index = index >= 0 && index < state.items.size() ? index : -1;
}

void TextVarModel::SetText(const QString &control, const QString &text)
{
    controls[control].value.text = text;
}

int TextVarModel::Index(const QString &control) const
{
    return controls.value(control).value.index;
}

QString TextVarModel::Text(const QString &control) const
{
    return controls.value(control).value.text;
}

QString TextVarModel::ItemText(const QString &control) const
{
    const ControlState state = controls.value(control);
    // QStringList::value returns an empty string for an index out of range, so -1 gives "".
    return state.items.value(state.value.index);
}

void TextVarModel::SelectNoCase(const QString &control, const QString &text)
{
    const QStringList items = controls.value(control).items;
    for (int i = 0; i < items.size(); ++i) {
        if (items.at(i).compare(text, Qt::CaseInsensitive) == 0) {
            Select(control, i);
            return;
        }
    }
    // With no match item 0 is chosen, and Select turns that into -1 when the list is empty.
    Select(control, 0);
}

void TextVarModel::AddEdit(const QString &control, const TextVarEdit &edit)
{
    edits.insert(control, edit);
    // operator[] creates an empty entry, so the edit exists in `controls` before any widget fills
    // it.
    controls[control];
}

void TextVarModel::DhcpChanged()
{
    // Only item 1 (DHCP off) enables the twelve address edits; any other index, including -1 for
    // no selection, disables all of them.
    const bool fixedAddress = Index("cmbDHCP") == 1;
    for (const QString &edit : AddressEditNames()) {
        if (fixedAddress)
            disabled.remove(edit);
        else
            disabled.insert(edit);
    }
}

void TextVarModel::PaperModeChanged()
{
    // Judge mode item 0 selects radio item 1, and every other index selects radio item 0.
    Select("RadioGroup1", Index("cmbJudgePaperMode") == 0 ? 1 : 0);
}

void TextVarModel::FillCommandSetItems(int densityMax, int densitySelected, const QStringList &codePages,
                                       bool ownLanguage)
{
    SetItems("cmbDensity", NumberItems(densityMax), densitySelected);
    SetItems("cmbCodepage", codePages);
    // Without ownLanguage, SetItems' default selection of item 0 stands.
    if (ownLanguage)
        SelectCodePage(learnt.codePage);
}

void TextVarModel::SelectCodePage(const QString &answer)
{
    const QStringList items = controls.value("cmbCodepage").items;
    for (int i = 0; i < items.size(); ++i) {
        if (CodePageOfCaption(items.at(i)).toLower() == answer) {
            Select("cmbCodepage", i);
            return;
        }
    }
    Select("cmbCodepage", 0);
}

void TextVarModel::UpdateReleasePaperTip()
{
    const std::optional<QString> tip =
        ReleasePaperTip(releasePaperList, Index("cmbReleasePaper"), ItemText("cmbReleasePaper"));
    // A nullopt tip keeps the previous tip text.
    if (tip)
        releasePaperTip = *tip;
}

void TextVarModel::SelectReleasePaper(const QString &answer)
{
    QString caption;
    // Maps the printer's name to its caption; an unknown name returns before anything changes.
    if (!NameValueLookup(answer, releasePaperList, caption))
        return;
    // indexOf gives -1 when the caption is not among the items, and Select keeps that as no
    // selection.
    Select("cmbReleasePaper", static_cast<int>(controls.value("cmbReleasePaper").items.indexOf(caption)));
    UpdateReleasePaperTip();
}

QString TextVarModel::ReleasePaperValue() const
{
    QString name;
    // When the shown item is in no name=value pair, `name` stays empty.
    ValueNameLookup(ItemText("cmbReleasePaper"), releasePaperList, name);
    return name;
}

void TextVarModel::NoteShownAsRead()
{
    shownAsRead_ = controls;
}

std::optional<QString> TextVarModel::KeptAsRead(const QString &control) const
{
    const auto value = readValues.constFind(control);
    const auto shown = shownAsRead_.constFind(control);
    // No kept value without both a read answer and a snapshot entry.
    if (value == readValues.cend() || shown == shownAsRead_.cend())
        return std::nullopt;
    const ControlState now = controls.value(control);
    // Both the items and the value must equal the snapshot, so even a refilled list with the same
    // selection counts as changed.
    if (now.items != shown->items || now.value != shown->value || !IsFrameTextSafe(*value, false))
        return std::nullopt;
    return *value;
}

void TextVarModel::LeaveEdit(const QString &control)
{
    const auto edit = edits.constFind(control);
    // An edit still showing the printer's value keeps it, so an out-of-range read goes back
    // untouched.
    if (edit == edits.constEnd() || KeptAsRead(control))
        return;
    // Octets go through OctetAfterExit, where a blank stays blank; other edits are held to their
    // own range.
    SetText(control, edit->octet ? OctetAfterExit(Text(control)) : ApplyExitRange(edit->range, Text(control)));
}

void TextVarModel::CheckAllEdits()
{
    for (auto edit = edits.cbegin(); edit != edits.cend(); ++edit)
        if (edit->range.Has() && !edit->octet && !hidden.contains(edit.key()))
            LeaveEdit(edit.key());
}

std::optional<QString> TextVarModel::EditWithoutNumber() const
{
    // Hidden, disabled, empty and kept-as-read edits are skipped; the first remaining one that is
    // no whole number is returned.
    for (auto edit = edits.cbegin(); edit != edits.cend(); ++edit)
        if (edit->numeric && !hidden.contains(edit.key()) && !disabled.contains(edit.key()) &&
            !Text(edit.key()).isEmpty() && !WholeNumber(Text(edit.key())) && !KeptAsRead(edit.key()))
            return edit.key();
    return std::nullopt;
}
