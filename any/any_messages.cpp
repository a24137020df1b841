// Written here in UTF-8; compiled with -fexec-charset=CP932.
#include "any_messages.h"

namespace spintap {

const char kLayoutCodeInvalid[] =
    "レイアウトコードが正しくありません。コントローラーからレイアウトを読み取ります。\n";
const char kLearnLayout[] = "表示に従って、鍵盤やボタンを1つずつ押して離してください。"
                            "コントローラーにないものは、鍵盤1を押すと飛ばせます。\n";
const char kLearnedSource[] = " OK! (%s)\n";
const char kLearnedLeftOut[] = " OK! (0: 飛ばしました)\n";
const char kSourceTaken[] = "この入力（%s）は、%sに割り当て済みです。\n";
const char kTurntableUnclear[] =
    "ターンテーブルの動きがわかりませんでした。もう一度回して止めてください...\n";
const char kLearnedLayout[] = "Layout = %s\n";
const char kStartNextTime[] = "次回は次のコマンドで起動すると、この読み取りを省略できます：\n"
                              ".\\spintap-any.exe%s \"%s\"\n\n";

const char* const kKeyPrompts[kKeyPromptCount] = {
    "鍵盤1（いちばん左の鍵盤）を押してください...\n",
    "鍵盤2を押してください...\n",
    "鍵盤3を押してください...\n",
    "鍵盤4を押してください...\n",
    "鍵盤5を押してください...\n",
    "鍵盤6を押してください...\n",
    "鍵盤7（いちばん右の鍵盤）を押してください...\n",
};

const LearningTexts kLearningTexts[kPlayerCount] = {
    {
        "1Pのコントローラーのレイアウトを読み取ります。\n",
        {
            "Enter を送るボタンを押してください...\n",
            "Backspace を送るボタンを押してください...\n",
        },
        {"鍵盤1", "鍵盤2", "鍵盤3", "鍵盤4", "鍵盤5", "鍵盤6", "鍵盤7", "Enter のボタン",
         "Backspace のボタン"},
        "W を送りたい向きに、ターンテーブルを4分の1回転ほど回して止めてください...\n",
        "今度は反対の向き（Q を送る向き）に回して止めてください...\n",
        "ターンテーブルの W を送る向き",
    },
    {
        "2Pのコントローラーのレイアウトを読み取ります。\n",
        {
            "Tab を送るボタンを押してください...\n",
            "Esc を送るボタンを押してください...\n",
        },
        {"鍵盤1", "鍵盤2", "鍵盤3", "鍵盤4", "鍵盤5", "鍵盤6", "鍵盤7", "Tab のボタン",
         "Esc のボタン"},
        "P を送りたい向きに、ターンテーブルを4分の1回転ほど回して止めてください...\n",
        "今度は反対の向き（O を送る向き）に回して止めてください...\n",
        "ターンテーブルの P を送る向き",
    },
};

const char kLayoutCode2Invalid[] =
    "2Pのレイアウトコードが正しくありません。"
    "2Pのコントローラーがあれば、そこからレイアウトを読み取ります。\n";
const char kChoosePlayer2Layout[] = "\n"
                                    "2Pのコントローラーのレイアウトも読み取るときは、"
                                    "2Pのコントローラーのボタンをどれか押してください。\n"
                                    "2Pも1Pと同じレイアウトでよいときは、"
                                    "1Pのコントローラーのボタンをどれか押してください...\n";
const char kPlayer2SameLayout[] = "2Pは1Pと同じレイアウトを使います。\n";
const char kLearnPlayer2NextTime[] = "2Pのレイアウトを2Pのコントローラーで読み取るには、"
                                     "次回は /learn:2p を付けて起動してください。\n";
const char kLearnedLayout2[] = "Layout 2P = %s\n";
const char kStartNextTimeTwoCodes[] =
    "次回は次のコマンドで起動すると、この読み取りを省略できます：\n"
    ".\\spintap-any.exe%s \"%s\" \"%s\"\n\n";

const char* const kAnyHelp[] = {
    "spintap-any の起動のしかた：\n",
    ".\\spintap-any.exe [ターンテーブルの遅延] [鍵盤の遅延] [オプション]\n",
    ".\\spintap-any.exe [遅延] \"1Pのコード\" [\"2Pのコード\"] [オプション]\n",
    "遅延はポーリング周期（約 1 ms）の回数で、省略すると 0 です。\n",
    "コード（レイアウトコード）は、各入力がコントローラーのどこにあるかを表す、\n",
    "カンマで区切った10個の項目です。二重引用符で囲んで書きます。\n",
    "コードがないときは、起動したあとでコントローラーから読み取ります。\n",
    "2Pのコードは、1Pのコードの後ろに書きます。\n",
    "オプションは、引数のどこに書いてもかまいません。\n",
    "/steps:T   キーが押されるまでにターンテーブルを回す量。\n",
    "           1周の256分の1が単位で、1から8まで（既定は 2）。\n",
    "/hold:H    ターンテーブルが止まったあと、キーを押したままにする時間。\n",
    "           ミリ秒で、10から500まで（既定は 100）。\n",
    "/learn:2p  2Pのレイアウトも、質問なしで2Pのコントローラーから読み取ります。\n",
    "例：\n",
    ".\\spintap-any.exe 0 3 /hold:150\n",
    ".\\spintap-any.exe \"1,2,3,4,5,6,7,10,9,x~\" /steps:3\n",
    nullptr,
};

const char kKeyTypedEnds[] =
    "このウインドウ上でキーが入力されたため、キー変換を始めずに終了します。\n";

} // namespace spintap
