// Written here in UTF-8; compiled with -fexec-charset=CP932.
#include "any_messages.h"

namespace spintap {

const char kLayoutCodeInvalid[] =
    "レイアウトコードを読み取れませんでした。コントローラーからレイアウトを読み取ります。\n";
const char kLearnLayout[] = "1Pのコントローラーで、表示された入力を一つずつ押して放してください。"
                            "ない入力は鍵盤1を押すと省略できます。\n";
const char kLearnInput[kInputCount][64] = {
    "鍵盤1（いちばん左の鍵盤）を押してください...\n",
    "鍵盤2を押してください...\n",
    "鍵盤3を押してください...\n",
    "鍵盤4を押してください...\n",
    "鍵盤5を押してください...\n",
    "鍵盤6を押してください...\n",
    "鍵盤7（いちばん右の鍵盤）を押してください...\n",
    "Enter を送るボタンを押してください...\n",
    "Backspace を送るボタンを押してください...\n",
};
const char kLearnedSource[] = " OK! (%s)\n";
const char kLearnTurntable[] =
    "ターンテーブルを W を送る向きに4分の1回転ほど回して、止めてください...\n";
const char kLearnTurntableOtherWay[] =
    "ターンテーブルを反対の向き（Q を送る向き）に回して、止めてください...\n";
const char kTurntableUnclear[] =
    "ターンテーブルの動きを読み取れませんでした。もう一度回してください...\n";
const char kLearnedLayout[] = "Layout = %s\n";
const char kStartNextTime[] =
    "次回は次のように起動すると、この読み取りを省けます： .\\spintap-any.exe%s \"%s\"\n\n";

const char kLayoutCode2Invalid[] =
    "2Pのレイアウトコードが正しくありません。"
    "2Pのコントローラーがあれば、そこからレイアウトを読み取ります。\n";
const char kLearnHeader2P[] = "2Pのコントローラーのレイアウトを読み取ります。\n";
const char kChoosePlayer2Layout[] =
    "2Pのコントローラーのレイアウトも読み取るときは、2Pのコントローラーのボタンをどれか押してくださ"
    "い。"
    "2Pも1Pと同じレイアウトでよいときは、1Pのコントローラーのボタンをどれか押してください...\n";
const char kPlayer2SameLayout[] = "2Pは1Pと同じレイアウトを使います。\n";
const char kLearnedLayout2[] = "Layout 2P = %s\n";
const char kStartNextTimeTwoCodes[] = "次回からは次のように起動すれば、この読み取りを省けます：\n"
                                      ".\\spintap-any.exe%s \"%s\" \"%s\"\n\n";

} // namespace spintap
