#pragma once
// The window's handler names, each a one-line forwarder to the verb it
// stands for. The window and quorvan-lab reach controls through the control
// list (control_ids.h); these names serve whoever calls a handler by the
// name the form gives it, as tests do.
#include <cstdint>
#include <string>

namespace quorvan {

class Laboratory;
enum class Ctl : std::uint16_t;
enum class MouseButton : std::uint8_t;

class WindowHandlers {
 public:
  // --- application shell -------------------------------------------
  void FormShow();
  void MainPanel1Click();
  void SingleWork1Click();
  void Scale1Click();
  void Extended1Click();
  void F3x1Click();
  void F2x1Click();
  void INTEGRATEDPanel1Click();
  void PanelInt1Click();
  void GroupBox5Click();
  void Dontshow1Click();

  // --- lattice, step rule, run control -----------------------------
  void Edit1Change();
  void UpDown2Click();
  void Edit2Change();
  void UpDown1Click();
  void Button2Click();  // the step handler, its whole call at once
  void Timer1Timer();
  void Button1Click();  // "One st."
  void Button6Click();  // "GO"
  void Button7Click();  // "Stop" (full)
  void Button140Click();  // "Stop" (timer only)
  void Button10Click();  // "Reverse"
  void Button57Click();  // upper "-"
  void Button72Click();  // lower "-"
  void Button5Click();  // "M A =0 5"
  void RadioGroup2Click();  // "Border": "Frozen A" or "Circle"
  void RadioGroup12Click();

  // --- batch statistics --------------------------------------------
  void Timer101Click();  // "Timer10": batch mode on or off
  void Timer10Timer();  // the next batch run

  // --- drawing -----------------------------------------------------
  void Button3Click();  // the drawing pass
  void CheckBox33Click();  // "Ordinary"
  void Viewinitial1Click();
  void Edit49Change();
  void Edit50Change();
  void UpDown8Click();

  // --- initial lines -----------------------------------------------
  void Button58Click();  // "Random"
  void Button8Click();  // the window clear
  void Edit6Change();
  void Edit7Change();
  void Edit3Change();
  void UpDown3Click();
  void Edit4Change();
  void UpDown4Click();

  // --- line, mask, example and picture files -----------------------
  void WriteCA1Click();  // "Write square"
  void Wsq21Click();
  void Wsq31Click();
  void Wsq41Click();
  void Wsq51Click();
  void ReadCA1Click();  // "Read square"
  void Rsq31Click();
  void Rsq51Click();
  void Readmask1Click();
  void Writemask1Click();
  void Readrandom1Click();  // "Read Exr.dat"
  void Writerandom1Click();  // "Write Exr.dat"
  void WriteRCA1Click();
  void SaveDialog1CanClose(const std::string& fileName);
  void READFROMFILE1Click();
  void READFROMFILER1Click();

  // --- other line commands and the mouse ---------------------------
  void XXX1Click();
  void N159101Click();  // "Re 15 9 10"
  void Make1Click();
  void Iesinv1Click();
  void Clear1Click();
  void Clearall1Click();
  void Line1Click();  // also "Line Center"
  void N14Click();  // "N times CB"
  void CBCNtimes1Click();
  void Center1Click();
  void RANDOM2Click();
  void FormMouseDown(MouseButton button, std::int64_t x, std::int64_t y);
  void FormMouseMove(std::int64_t x, std::int64_t y);

  // --- "Show initial" (TForm3) -------------------------------------
  void FShowinitial1Click();  // "(F) Show initial": the window's FormShow
  void Form3FormShow();
  void Form3Edit1Change();
  void Form3Edit2Change();
  void Form3Edit11Change();
  void Form3EntryEditChange(Ctl edit);  // Edit3..Edit10
  void Form3Button1Click();  // "DO"

  // --- test loop ---------------------------------------------------
  void Button125Click();  // "Start test"
  void Button126Click();  // "Stop"
  void Button124Click();  // "Clear"
  void Timer11Timer();
  void Button103Click();  // trial set-up
  void Edit45Change();
  void Edit46Change();
  void Edit51Change();
  void Edit47Change();
  void Edit48Change();

  // --- analysis geometry, direct analysis, construction ------------
  void Button93Click();  // "Clear 93"
  void RadioGroup15Click();
  void Edit33Change();
  void Button127Click();  // "Do from mask"
  void Button129Click();  // "Do from mask" twice
  void CheckBox41Click();  // ">>"
  void CheckBox45Click();  // "<<"
  void Button122Click();  // "Nac 122"
  void Button119Click();  // direct analysis
  void Button101Click();  // table construction

  // --- table store and panels --------------------------------------
  void Write11Click();
  void Write21Click();
  void WriteU1Click();
  void ReadtempN11Click();
  void Button139Click();  // "R1 -> temp"
  void WriteRT1Click();
  void Button130Click();  // "Show RT1"
  void Button131Click();  // "Show Rt2"
  void Button133Click();  // "Show RTU"
  void ResT0c1c11Click();
  void N7Click();
  void Res01231Click();
  void N0colomn1Click();
  void ResNfbleN11Click();
  void ResTableN21Click();
  void Cytcr1Click();

  // --- comparison and copying --------------------------------------
  void Button132Click();  // Compare ("Comp.+", hidden; reached through "Comp.P")
  void Button141Click();  // "Comp.P"
  void Button135Click();  // "Comp P (20"
  void Button137Click();  // "1 => 2"
  void Button136Click();  // "2 <= U"
  void Copy1to2Click();
  void Copy1toInv2Click();
  void Copy2to1Click();
  void Copy1toUClick();
  void CopyUto1Click();
  void CopyUto2Click();

 protected:
  WindowHandlers() = default;
  ~WindowHandlers() = default;

 private:
  Laboratory& lab();
};

}  // namespace quorvan
