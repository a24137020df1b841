// Written here in UTF-8; compiled with -fexec-charset=CP932.
#include "messages.h"

namespace spintap {

const char kNoArguments[] = "引数がありませんでした。遅延なしで実行します。\n";
const char kHowToDelay[] =
    "遅延を有効にするには一つないし二つの正の整数を引数として実行してください。\n";
const char kUsageTurntable[] = "「SPINTAP ターンテーブルの遅延」\n";
const char kUsageBoth[] = "「SPINTAP ターンテーブルの遅延 鍵盤の遅延」\n";

const char kInvalidOnlyArgument[] = "引数の値が不正です。遅延なしで実行します。\n";
const char kInvalidFirstArgument[] =
    "第1引数の値が不正です。ターンテーブルの遅延なしで実行します。\n";
const char kInvalidSecondArgument[] = "第2引数の値が不正です。鍵盤の遅延なしで実行します。\n";

const char kBadNumberOption[] = "/%s の値が正しくありません。%dから%dまでの数で指定してください。"
                                "既定の%dで実行します。\n";
const char kBadWordOption[] = "/%s の値が正しくありません。指定できるのは /%s:%s だけです。"
                              "この指定なしで実行します。\n";
const char kOptionRepeated[] = "%s は使いません。/%s は1回だけ指定できます。\n";
const char kFeelWithoutPlatter[] =
    "アナログのターンテーブルがないレイアウトなので、/steps と /hold は効きません。\n";

const char* const kAnalogHelp[] = {
    "spintap-analog の起動のしかた：\n",
    ".\\spintap-analog.exe [ターンテーブルの遅延] [鍵盤の遅延] [オプション]\n",
    "遅延はポーリング周期（約 1 ms）の回数で、省略すると 0 です。\n",
    "オプションは、引数のどこに書いてもかまいません。\n",
    "/steps:T   キーが押されるまでにターンテーブルを回す量。\n",
    "           1周の256分の1が単位で、1から8まで（既定は 2）。\n",
    "/hold:H    ターンテーブルが止まったあと、キーを押したままにする時間。\n",
    "           ミリ秒で、10から500まで（既定は 100）。\n",
    "例：\n",
    ".\\spintap-analog.exe 0 3 /hold:150\n",
    ".\\spintap-analog.exe /steps:3 /hold:200\n",
    nullptr,
};

const char kSetUpPlayer1[] = "1Pの設定を行います。\n";
const char kPressPlayer1[] = "1Pのキーをどれか押してください...\n";
const char kSetUpPlayer2[] = "2Pの設定を行います。\n";
const char kPressPlayer2[] = "2Pのキーをどれか押してください...\n";
const char kSkipPlayer2[] =
    "2Pが接続されていない場合、省略する場合は1Pのキーをどれか押してください。...\n";
const char kReleaseAllKeys[] = "キーをすべて放してください\n\n";

const char kStartsInThreeSeconds[] = "3秒後にキー変換を開始します。\n";
const char kTypeToEnd[] = "このウインドウ上で何か入力をするとプログラムが終了します。\n";

const char kKeysRefusedBy[] = "キー入力が手前のウインドウ（%s）に届いていません。\n";
const char kKeysRefused[] = "キー入力が手前のウインドウに届いていません。\n";
const char kRefusedAdvice[] =
    "そのウインドウのプログラムが管理者として実行されているときは、"
    "このプログラムも管理者として実行するか、そのウインドウから切り替えてください。\n";
const char kKeysAcceptedAgain[] = "キー入力が再び届くようになりました。\n";

} // namespace spintap
