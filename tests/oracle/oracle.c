/* Reference calculation: every formula is evaluated left to right in long
 * double and rounded to double when it returns, as the engine's model
 * requires. Kept deliberately literal so a reader can check each line
 * against the formula it stands for. */
#include "oracle.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* oracle_run hands out a pointer to this static array through error_text; oracle_free releases
   only the lines, never this text. */
const char oracle_range_error[] =
    "Вы ввели недопустимые значения ввода!, рядом с входными данными есть "
    "границы, соблюдайте их!";

/* ---- growing text buffer ------------------------------------------------ */

typedef struct {
  /* Null until the first text_add; text_take then passes ownership of this buffer to the caller. */
  char* data;
  /* len excludes the terminating zero and cap includes it. */
  size_t len, cap;
} text;

static void text_add(text* t, const char* s) {
  size_t n = strlen(s);
  /* The capacity starts at 64 and doubles until the text and its zero fit. For example, len 60
     plus 10 bytes needs 71, so 64 becomes 128. */
  if (t->len + n + 1 > t->cap) {
    size_t cap = t->cap ? t->cap : 64;
    while (t->len + n + 1 > cap)
      cap *= 2;
    char* grown = realloc(t->data, cap);
    /* Aborting on a failed allocation means every caller gets a complete string and never a null. */
    if (!grown)
      abort();
    t->data = grown;
    t->cap = cap;
  }
  /* Copying n + 1 bytes brings the terminator along, so data is a valid C string after every add. */
  memcpy(t->data + t->len, s, n + 1);
  t->len += n;
}

/* Takes a malloc'd string, appends it and frees it, so rendered numbers can be chained into a line
   without leaks. */
static void text_add_own(text* t, char* s) {
  text_add(t, s);
  free(s);
}

/* An untouched buffer gets an allocated empty string, so the result is always freeable and never
   null. */
static char* text_take(text* t) {
  if (!t->data)
    text_add(t, "");
  return t->data;
}

/* ---- number rendering --------------------------------------------------- */

char* oracle_float_text(long double value, const char* sep) {
  if (!sep)
    sep = ",";
  text t = {0};
  /* Zero is handled apart because the digit trimming below would leave no digits at all. */
  if (value == 0) {
    text_add(&t, "0");
    return text_take(&t);
  }
  /* printf rounds the exact binary value to 15 significant digits; only its
   * digits and exponent are used, so the C locale's point does not leak. */
  char buf[64];
  /* %.14Le gives one digit before the point and 14 after, which is 15 significant digits. For
     example, 12.5 becomes 1.25000000000000e+01. */
  snprintf(buf, sizeof buf, "%.14Le", value);
  const char* p = buf;
  int negative = 0;
  if (*p == '-') {
    negative = 1;
    ++p;
  }
  char digits[16];
  int nd = 0;
  /* Only digits are kept, so whatever point printf wrote is skipped. */
  for (; *p && *p != 'e'; ++p)
    if (*p >= '0' && *p <= '9' && nd < 15)
      digits[nd++] = *p;
  int exponent = (*p == 'e') ? atoi(p + 1) : 0;
  /* Trailing zeros are dropped: 1.25000000000000e+01 leaves the digits 125 with exponent 1. */
  while (nd > 0 && digits[nd - 1] == '0')
    --nd;
  if (nd == 0) { /* cannot happen for a non-zero value; be safe */
    text_add(&t, "0");
    return text_take(&t);
  }
  if (negative)
    text_add(&t, "-");
  char one[2] = {0, 0};
  /* The integer part has exponent + 1 digits, padded with zeros once the digits run out. So
     1.5e+03 gives 1500, and 125 with exponent 1 gives 12, then the separator, then 5. */
  if (exponent >= 0) {
    for (int i = 0; i <= exponent; ++i) {
      one[0] = i < nd ? digits[i] : '0';
      text_add(&t, one);
    }
    if (nd > exponent + 1) {
      text_add(&t, sep);
      for (int i = exponent + 1; i < nd; ++i) {
        one[0] = digits[i];
        text_add(&t, one);
      }
    }
  } else {
    /* A negative exponent gives "0", the separator, -exponent - 1 zeros and then every digit. So
       2.5e-03 becomes 0,0025. */
    text_add(&t, "0");
    text_add(&t, sep);
    for (int i = 0; i < -exponent - 1; ++i)
      text_add(&t, "0");
    for (int i = 0; i < nd; ++i) {
      one[0] = digits[i];
      text_add(&t, one);
    }
  }
  return text_take(&t);
}

/* The scale 10^digits is built as a double by repeated multiplication. The product is rounded to
   an integer and the division is done in long double, so the result is not rounded to double
   before rendering. */
char* oracle_round_str(double value, int digits, const char* sep) {
  double c = 1;
  for (int i = 0; i < digits; ++i)
    c *= 10;
  long double p = (long double)value * c;
  /* With the default rounding mode this rounds to nearest, ties to even. For example, 0.125 with 2
     digits gives 12.5, which rounds to 12 and prints as 0,12. */
  int64_t k = (int64_t)llrintl(p); /* default mode: nearest, ties to even */
  /* Any residue of the division disappears in the 15-digit rendering. */
  long double r = (long double)k / c;
  return oracle_float_text(r, sep);
}

/* ---- material and bar data ---------------------------------------------- */

static const double grade_rb[6] = {6.75, 7.65, 10.35, 11.7, 13.05, 15.3};
static const char* const grade_items[6] = {"150", "200", "250", "300", "350", "400"};

/* Ascending and parallel to bar_areas, so the first row that fits is the smallest diameter. */
static const int bar_diameters[14] = {6, 8, 10, 12, 14, 16, 18, 20, 22, 25, 28, 32, 36, 40};
static const double bar_areas[14] = {28.3,  50.3,  78.5,  113.1, 153.9, 201.1,  254.5,
                                     314.2, 380.1, 490.9, 615.8, 804.3, 1017.9, 1256.6};

/* Picks the smallest diameter whose six bars cover steel_area. For steel_area 1000, 6 × 153.9 =
   923.4 is too little and 6 × 201.1 = 1206.6 fits, so the diameter is 16. */
char* oracle_bars_line(double steel_area, const char* sep, int* diameter) {
  text t = {0};
  for (int row = 0; row < 14; ++row) {
    /* The total stays in long double and is printed unrounded. */
    long double total = 6 * (long double)bar_areas[row];
    if (total >= (long double)steel_area) {
      if (diameter)
        *diameter = bar_diameters[row];
      text_add(&t, " Арматуры  набрано 6 шт, всего на  ");
      text_add_own(&t, oracle_float_text(total, sep));
      text_add(&t, " мм, выбран диаметр прута = ");
      /* Rounding a whole diameter to 3 places prints just the integer, for example 16. */
      text_add_own(&t, oracle_round_str(bar_diameters[row], 3, sep));
      text_add(&t, " мм");
      return text_take(&t);
    }
  }
  /* Reached only when steel_area exceeds 6 × 1256.6 = 7539.6. */
  if (diameter)
    *diameter = 0;
  text_add(&t, "Расчет не смого подсчитать арматуру кратную 3 (количество поперечных "
               "прутов), беру по среднему - трубется арматуры АIII 32 диаметра ");
  /* The count uses the 32 mm area, 804.3, and is shown to one decimal: 8043 gives 10. */
  double bars = (double)((long double)steel_area / 804.3L);
  text_add_own(&t, oracle_round_str(bars, 1, sep));
  text_add(&t, " шт, расстановка производится не по расчету рядов (неудобная компоновка)");
  return text_take(&t);
}

/* ---- formulas ----------------------------------------------------------- */

typedef long double ext;

/* The search's mutable parameters: height_add grows on every rejection, stirrup_step shrinks on
   condition 2, and rebar_offset is fixed by the row count. */
typedef struct {
  double height_add, stirrup_step, rebar_offset;
} state;

/* Mid-span moment q*l^2/8, the load taken with 0.95 and 1.05. */
static double calc_moment(int q, int l) {
  /* Worked case: q 130 and l 720 give 518400 × 129.675 / 8 / 10000 = 840.294. */
  ext L = l, Q = q;
  return (double)(L * L * ((Q * 0.95L) * 1.05L) / 8 / 10000);
}

/* Support reaction of the same beam. */
static double calc_shear(int q, int l) {
  ext L = l, Q = q;
  /* The same case gives 129.675 × 7.2 / 2 = 466.83. */
  return (double)(((Q * 0.95L) * 1.05L) * (L / 100) / 2);
}

/* Cube root of the moment term, as exp(ln x / 3), plus the search's addition. */
static double calc_height(double m, double rb, const state* s) {
  ext x = (ext)m / ((0.15L * rb) * 1000);
  return (double)(expl(logl(x) * (1.0L / 3.0L)) + s->height_add);
}

static double calc_width(double h) { return (double)((ext)h * 0.5); }

/* h0 = h - a stays in extended inside each formula; it may be negative in
 * the first trials of the smallest beams. */
static double calc_alpha_m(double m, double h, double b, double rb, const state* s) {
  /* rebar_offset is subtracted in extended precision; h0 may be negative, as noted above. */
  ext h0 = (ext)h - s->rebar_offset;
  return (double)((ext)m / (((h0 * h0 * rb) * 1000) * b));
}

/* Inside oracle_run, am comes from an accepted section, so am < 0.433 and the root's argument
   stays above 0.134. */
static double calc_xi(double am) { return (double)(1 - sqrtl(1 - 2 * (ext)am)); }

/* Tension steel, mm^2, for 365 MPa steel. */
static double calc_as(double rb, double b, double xi, double h, const state* s) {
  ext h0 = (ext)h - s->rebar_offset;
  return (double)((((((ext)rb * b) * xi) * h0) / 365) * 1000000);
}

/* Three 8 mm stirrup legs per step at 285000 kN/m^2; 0.0001 is formed as
 * 1/10000 in extended, the bar area is the double 50.3. */
static double calc_qsw(double step) {
  ext bar_area = 50.3;
  return (double)((1.0L / 10000) * (((3 * bar_area) / 100) * 285000) / step);
}

static double calc_qsw_min(double b) { return (double)((648.0L * b) / 2); }

/* Shear carried by the concrete; h0^2/h0 is deliberately not simplified. */
static double calc_qb(double h, double b, const state* s) {
  ext h0 = (ext)h - s->rebar_offset;
  return (double)(((h0 * h0 * (2.16L * b)) * 1000) / (h0 * 2));
}

static double calc_qsw_req(double rest, double h, const state* s) {
  ext h0 = (ext)h - s->rebar_offset;
  return (double)((ext)rest / (h0 * 2));
}

static double calc_volume(int l, double h, double b) {
  ext L = l;
  return (double)((L / 100) * ((ext)h * b));
}

/* ---- search ------------------------------------------------------------- */

/* Returns the condition that failed (1 moment, 2 minimum stirrups, 3 shear)
 * or 0 when the section is accepted; fills t when given. */
static int check_section(int q, int l, double rb, state* s, oracle_trial* t) {
  /* The local trial lets the checks below always write their fields, even when the caller records
     nothing. */
  oracle_trial local;
  if (!t)
    t = &local;
  memset(t, 0, sizeof *t);
  t->height_add = s->height_add;
  t->stirrup_step = s->stirrup_step;
  double m = calc_moment(q, l);
  double h = calc_height(m, rb, s);
  double b = calc_width(h);
  double am = calc_alpha_m(m, h, b, rb, s);
  t->height = h;
  t->width = b;
  t->alpha_m = am;
  /* Written as a negation so that a NaN alpha_m also fails condition 1. */
  if (!((ext)am < 0.433L))
    return t->failed = 1;
  t->qsw_step = calc_qsw(s->stirrup_step);
  t->qsw_min = calc_qsw_min(b);
  if (!(t->qsw_step >= t->qsw_min)) {
    /* Only condition 2 changes the step, by 0.05 in extended rounded to double (0.25 becomes 0.2).
       The caller still adds to height_add. */
    s->stirrup_step = (double)((ext)s->stirrup_step - 0.05L);
    return t->failed = 2;
  }
  double shear = calc_shear(q, l);
  t->qb = calc_qb(h, b, s);
  t->rest = shear - t->qb;
  t->qsw_req = calc_qsw_req(t->rest, h, s);
  /* The required intensity is compared with the capacity at the fixed 0.25 step, not the current
     one. */
  return t->failed = calc_qsw(0.25) > t->qsw_req ? 0 : 3;
}

/* Both bounds are inclusive: length 120..1200 and load 1..1000. */
static int in_range(const oracle_input* in) {
  return in->length_cm >= 120 && in->length_cm <= 1200 && in->load_kn >= 1 &&
         in->load_kn <= 1000;
}

static double input_rb(const oracle_input* in) {
  return (in->grade_index >= 0 && in->grade_index < 6) ? grade_rb[in->grade_index] : 15.3;
}

static void fresh_state(const oracle_input* in, state* s) {
  /* Two rows use the smaller offset. */
  s->rebar_offset = in->two_rows ? 0.05 : 0.075;
  s->height_add = 0;
  s->stirrup_step = 0.25;
}

/* Runs the search; returns the number of rejected trials and records up to
 * capacity trials in trials. */
static int size_section(const oracle_input* in, state* s, oracle_trial* trials, int capacity) {
  /* There is no iteration limit; each rejection raises height_add by 0.005 until check_section
     returns 0. */
  int rejected = 0;
  double rb = input_rb(in);
  for (;;) {
    /* Past capacity the trial is still checked but not recorded. */
    oracle_trial* t = rejected < capacity ? trials + rejected : NULL;
    if (check_section(in->load_kn, in->length_cm, rb, s, t) == 0)
      return rejected;
    s->height_add = (double)((ext)s->height_add + 0.005L);
    ++rejected;
  }
}

/* Returns -1 when the input is out of range. Otherwise it returns the number of trials including
   the accepted one; only the first capacity trials are stored. */
int oracle_trace(const oracle_input* in, oracle_trial* trials, int capacity) {
  if (!in_range(in))
    return -1;
  state s;
  fresh_state(in, &s);
  return size_section(in, &s, trials, capacity) + 1;
}

double oracle_calc_qsw(double step) { return calc_qsw(step); }
double oracle_calc_xi(double alpha_m) { return calc_xi(alpha_m); }

/* ---- the run ------------------------------------------------------------ */

static char* int_text(int v) {
  /* 16 bytes hold any 32-bit int with its sign. */
  char buf[16];
  snprintf(buf, sizeof buf, "%d", v);
  text t = {0};
  text_add(&t, buf);
  return text_take(&t);
}

/* Takes ownership of number, which may be null. */
static char* line(const char* head, char* number, const char* tail) {
  text t = {0};
  text_add(&t, head);
  if (number)
    text_add_own(&t, number);
  text_add(&t, tail);
  return text_take(&t);
}

int oracle_run(const oracle_input* in, oracle_result* out) {
  /* Zeroing the result leaves every line null, so oracle_free also works after the error return. */
  memset(out, 0, sizeof *out);
  const char* sep = in->separator ? in->separator : ",";
  /* An out-of-list grade gets index -1, which matters only for the grade text. */
  int index = (in->grade_index >= 0 && in->grade_index < 6) ? in->grade_index : -1;

  state s;
  fresh_state(in, &s);
  /* The starting parameters are stored before the range check, so error results still report them. */
  out->rebar_offset = s.rebar_offset;
  out->height_add = s.height_add;
  out->stirrup_step = s.stirrup_step;

  int l = in->length_cm, q = in->load_kn;
  if (!in_range(in)) {
    out->error = 1;
    out->error_text = oracle_range_error;
    return 1;
  }
  double rb = input_rb(in);
  /* The search runs without a trial buffer. s then holds the final height_add and stirrup_step, so
     the recomputation below repeats the accepted section exactly. */
  out->rejected_trials = size_section(in, &s, NULL, 0);
  out->height_add = s.height_add;
  out->stirrup_step = s.stirrup_step;

  double m = calc_moment(q, l);
  double h = calc_height(m, rb, &s);
  double b = calc_width(h);
  double am = calc_alpha_m(m, h, b, rb, &s);
  double xi = calc_xi(am);
  out->moment = m;
  out->height = h;
  out->width = b;
  out->steel_area = calc_as(rb, b, xi, h, &s);
  out->volume = calc_volume(l, h, b);
  out->shear = calc_shear(q, l);
  out->shear_rest = out->shear - calc_qb(h, b, &s);
  out->step_force_req = calc_qsw_req(out->shear_rest, h, &s);
  out->step_force = calc_qsw(s.stirrup_step);

  /* Order of preference: a given text, then the list item, then an empty text. */
  const char* grade_text =
      in->grade_text ? in->grade_text : (index < 0 ? "" : grade_items[index]);
  char** ln = out->lines;
  ln[0] = line("Расчет ригеля на прочность по нормальным сечениям", NULL, "");
  ln[1] = line("Распределенная нагрузка на балку: ", int_text(q), " кН ");
  ln[2] = line("Длина балки: ", int_text(l), " см ");
  ln[3] = line("Марка бетона балки: ", NULL, "");
  {
    text t = {0};
    /* The earlier ln[3] string is freed here, so no string leaks when it is rebuilt. */
    text_add_own(&t, ln[3]);
    text_add(&t, grade_text);
    text_add(&t, " кгс ");
    ln[3] = text_take(&t);
  }
  ln[4] = line("Максимальный изгибающий момент в середине балки будет: ",
               oracle_round_str(out->moment, 2, sep), " кН");
  ln[5] = line("Вычисляемая высота балки: ", oracle_round_str(out->height, 2, sep), " м ");
  ln[6] = line("Вычисляемая ширина балки: ", oracle_round_str(out->width, 2, sep), " м ");
  ln[7] = line("Объем балки в бетоне: ", oracle_round_str(out->volume, 2, sep), " м3");
  ln[8] = oracle_bars_line(out->steel_area, sep, &out->bar_diameter);
  ln[9] = line("Требуется арматуры мм = ", oracle_round_str(out->steel_area, 3, sep), "");
  ln[10] = line("Расчет ригеля на прочность по наклонным сечениям", NULL, "");
  ln[11] = line("Поперечная перерезывающая сила на опоре балки = ",
                oracle_round_str(out->shear, 2, sep), " кН");
  ln[12] = line("Диаметр поперечной арматуры 8 мм, по 3 штуки на шаг....", NULL, "");
  ln[13] = line("Шаг поперечной арматуры на приопорных участках = ",
                oracle_round_str(out->stirrup_step, 2, sep), " м");
  /* The support step is doubled in double before it is rounded. */
  ln[14] = line("Шаг поперечной арматуры на в середине пролета = ",
                oracle_round_str(out->stirrup_step * 2, 2, sep), " м");
  ln[15] = line("Усилие в поперечной арматуре на единицу длины балки = ",
                oracle_round_str(out->step_force, 2, sep), " кН");
  ln[16] = line("Требуемая несущая способность арматуры = ",
                oracle_round_str(out->shear_rest, 2, sep), " кН");
  ln[17] = line("Требуемая интенсивность усилий в поперечной арматуре = ",
                oracle_round_str(out->step_force_req, 2, sep), " кН");
  ln[18] = line("Условие по несущей способности поперечной арматуры выполнено, прочность по "
                "наклонному сечению прогона обеспечена ",
                NULL, "");
  /* All 19 lines now belong to out until oracle_free. */
  return 0;
}

/* Setting each freed line to null makes a second call harmless. */
void oracle_free(oracle_result* out) {
  for (int i = 0; i < 19; ++i) {
    free(out->lines[i]);
    out->lines[i] = NULL;
  }
}
