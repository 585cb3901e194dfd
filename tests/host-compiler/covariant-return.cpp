// An override that returns its own class where the base returns the base.
class CShape {
 public:
  virtual ~CShape() {}
  virtual CShape* Clone() const { return new CShape(*this); }
};

class CSquare : public CShape {
 public:
  virtual CSquare* Clone() const { return new CSquare(*this); }
};
